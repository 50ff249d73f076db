/*
 * Registers the builders of the stored record types with the shared StreamableRegistry. Types with
 * a kStreamableName and a Streamer::Build go through the template; date-times, definitions and
 * image references are registered by their own functions.
 */
#include "records/recordstreamables.h"

#include "records/definitionstreamables.h"
#include "records/imagereference.h"

#include "platform/pstream.h"
#include "records/datetime.h"
#include "records/tagdoc.h"
#include "records/tagitem.h"
#include "records/tagitemclasslist.h"
#include "records/tagitemtext.h"

namespace {

template <class T>
void RegisterStreamable()
{
    StreamableRegistry::Instance().Register(T::kStreamableName, &T::Streamer::Build);
}

} // namespace

void RegisterRecordStreamables()
{
    RegisterDateTimeStreamable();
    RegisterStreamable<TagItemText>();
    RegisterStreamable<TagItemClassList>();
    RegisterStreamable<TagItem>();
    RegisterStreamable<TagDoc>();
    RegisterDefinitionStreamables();
    RegisterImageReference();
}
