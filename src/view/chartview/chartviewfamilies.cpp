// The chart view's "Identify Common Patent &Families" command: one run of the common-family
// generator, whose edits become one undo step.

#include "view/chartview/chartview.h"

#include "platform/uiservices.h"
#include "records/waitcursor.h"
#include "view/families/commonfamilygenerator.h"

bool ChartView::IdentifyCommonFamilies()
{
    EndPaletteEdit();
    BeginBatch();
    bool written = false;
    {
        WaitCursor busy(UserInterface().MainWindow(), false);
        // A new action: the redo list goes now, and the run's records are those above head.
        UndoTarget(kNewAction);
        const UndoInfo* head = UndoHead(kNewAction);
        {
            CommonFamilyGenerator generator(*this);
            written = generator.Run();
            if (!written && generator.GetErrorText()) {
                MessageBoxRequest box;
                box.owner = UserInterface().MainWindow();
                box.caption = "Generating names stopped";
                box.text = generator.GetErrorText();
                box.icon = MessageIcon::Stop;
                UserInterface().ShowMessageBox(box);
            }
        }
        if (written) {
            RecreatePalette();
            PushGroupSince(head, std::string("Identify Common Families"), kNewAction);
        }
    }
    EndBatch();
    return written;
}
