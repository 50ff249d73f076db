/*
 * Binds the step names used in database definitions to the functions that carry them out. Field
 * steps get the record, output tag, field text and argument and return whether the field is
 * consumed; post steps get the record, one of its items and the argument and return nothing. The
 * two kinds go in through separate registry calls, so a function must be listed in the block that
 * fits its signature.
 */
#include "analysis/generic/genericsteps.h"

#include "analysis/generic/genericpoststeps.h"
#include "analysis/generic/genericrecordsteps.h"
#include "analysis/generic/generictextsteps.h"
#include "records/definitions/stepregistry.h"

void RegisterGenericSteps(StepRegistry& registry)
{
    const char* source = kGenericStepsSource;
    registry.RegisterProcStep("ForceException", source, ForceExceptionStep);
    registry.RegisterProcStep("SeparateEntries", source, SeparateEntriesStep);
    registry.RegisterProcStep("Display", source, DisplayStep);
    registry.RegisterProcStep("RemoveValues", source, RemoveValuesStep);
    registry.RegisterProcStep("RemoveLines", source, RemoveLinesStep);
    registry.RegisterProcStep("IgnoreTag", source, IgnoreTagStep);
    registry.RegisterProcStep("StripAN", source, StripANStep);
    registry.RegisterProcStep("ReplaceText", source, ReplaceTextStep);
    registry.RegisterProcStep("PrefixText", source, PrefixTextStep);
    registry.RegisterProcStep("TextToParas", source, TextToParasStep);
    registry.RegisterProcStep("SplitColumns", source, SplitColumnsStep);
    registry.RegisterProcStep("ConvertDate", source, ConvertDateStep);
    registry.RegisterProcStep("AppendTerm", source, AppendTermStep);
    registry.RegisterProcStep("UseAsUrl", source, UseAsUrlStep);
    registry.RegisterProcStep("HTML:URL", source, HtmlUrlStep);
    registry.RegisterProcStep("Dehyphenate", source, DehyphenateStep);
    registry.RegisterProcStep("AppendTo", source, AppendToStep);
    registry.RegisterProcStep("JoinIndented", source, JoinIndentedStep);

    registry.RegisterPostProcStep("CharToSpaceCols", source, CharToSpaceColsStep);
    registry.RegisterPostProcStep("DiscardTag", source, DiscardTagStep);
    registry.RegisterPostProcStep("UseAs", source, UseAsStep);
    // The name also stands among the field steps, but there it is bound to AppendToStep, which
    // takes field text; this function takes an item already in the record and deletes it after
    // merging.
    registry.RegisterPostProcStep("AppendTo", source, AppendToPostStep);
    registry.RegisterPostProcStep("AppendCopy", source, AppendCopyStep);
    registry.RegisterPostProcStep("SetPubDate", source, SetPubDateStep);
    registry.RegisterPostProcStep("AddToTable", source, AddToTableStep);
    registry.RegisterPostProcStep("SetFirstDate", source, SetFirstDateStep);
}

void RegisterGenericSteps()
{
    // The argument selects the overload above, so this is no recursion.
    RegisterGenericSteps(StepRegistries());
}
