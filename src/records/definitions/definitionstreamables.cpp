/*
 * Registers a factory for each stored definition class under its stream name, so that an empty
 * object can be created from the name.
 */
#include "records/definitions/definitionstreamables.h"

#include "platform/pstream.h"
#include "records/definitions/dbinformation.h"
#include "records/definitions/recorddescription.h"
#include "records/definitions/tagtable.h"

#include <memory>

namespace {
// T needs a static kStreamableName and a default constructor.
template <class T>
void RegisterStreamable()
{
    StreamableRegistry::Instance().Register(T::kStreamableName, [] { return std::make_unique<T>(); });
}
} // namespace

void RegisterDefinitionStreamables()
{
    RegisterStreamable<TagTable>();
    RegisterStreamable<RecordDescription>();
    RegisterStreamable<DBInformation>();
}
