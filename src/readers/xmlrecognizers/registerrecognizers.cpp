/*
 * Fills a registry with factories keyed by root element name, each making a new recogniser when
 * called. The form without arguments does this for the shared registry, and only while that is
 * still empty.
 */
#include "readers/xmlrecognizers/registerrecognizers.h"

#include "readers/xml/recognizerregistry.h"
#include "readers/xmlrecognizers/delphionrecognizer.h"
#include "readers/xmlrecognizers/geneitrecognizer.h"
#include "readers/xmlrecognizers/iddbrecognizer.h"
#include "readers/xmlrecognizers/patbaserecognizer.h"
#include "readers/xmlrecognizers/questelrecognizer.h"

namespace {

template <class R>
RecognizerFactory FactoryFor()
{
    // The root name is ignored because each class registered this way has a single root.
    return [](const char*) -> std::unique_ptr<XMLRecognizer> { return std::make_unique<R>(); };
}

} // namespace

void RegisterRecognizers(RecognizerRegistry& registry)
{
    const RecognizerFactory iddb = [](const char* rootName) -> std::unique_ptr<XMLRecognizer> {
        // One class serves several roots and is told which one it was made for. A null name
        // becomes "" because a std::string must not be built from null.
        return std::make_unique<IDDBRecognizer>(rootName ? rootName : "");
    };
    for (const char* root : IDDBRecognizer::kRootNames)
        registry.RegisterRecognizer(root, iddb);
    registry.RegisterRecognizer(GeneITRecognizer::kRootName, FactoryFor<GeneITRecognizer>());
    registry.RegisterRecognizer(PatBaseRecognizer::kRootName, FactoryFor<PatBaseRecognizer>());
    registry.RegisterRecognizer(DelphionRecognizer::kRootName, FactoryFor<DelphionRecognizer>());
    registry.RegisterRecognizer(QuestelRecognizer::kRootName, FactoryFor<QuestelRecognizer>());
}

void RegisterRecognizers()
{
    RecognizerRegistry& registry = RecognizerRegistry::Instance();
    // Any existing entry, whoever registered it, makes this call do nothing.
    if (registry.Count() == 0)
        RegisterRecognizers(registry);
}
