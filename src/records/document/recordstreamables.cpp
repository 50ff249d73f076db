/*
 * Links the stored name of each record class to the Build function that makes an empty object of
 * it, which the stream reader then fills.
 */
#include "records/document/recordstreamables.h"

#include "records/definitions/definitionstreamables.h"
#include "records/images/imagereference.h"

#include "platform/pstream.h"
#include "records/dates/datetime.h"
#include "records/document/tagdoc.h"
#include "records/document/tagitem.h"
#include "records/document/tagitemclasslist.h"
#include "records/document/tagitemtext.h"

namespace {

// T needs a kStreamableName and a nested Streamer with a static Build.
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
