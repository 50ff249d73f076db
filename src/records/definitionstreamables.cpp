/*
 * Registers a factory for each of three definition classes under the class's own stream name.
 */
#include "records/definitionstreamables.h"

#include "platform/pstream.h"
#include "records/dbinformation.h"
#include "records/recorddescription.h"
#include "records/tagtable.h"

#include <memory>

namespace {
template <class T>
void RegisterStreamable()
{
    // T must be default-constructible, since the factory makes an empty object without arguments.
    StreamableRegistry::Instance().Register(T::kStreamableName, [] { return std::make_unique<T>(); });
}
} // namespace

void RegisterDefinitionStreamables()
{
    RegisterStreamable<TagTable>();
    RegisterStreamable<RecordDescription>();
    RegisterStreamable<DBInformation>();
}
