// The batch form's labels and current values.
#include "menu/maintenance/batchform.h"

#include "menu/maintenance/formfields.h"
#include "platform/console.h"

static void ShowField(int n) {
    GotoXY(LABEL_COLUMN, BatchFieldRow(n));
    TextColor(7);
    CPuts(BatchFieldLabel(n));
    TextColor(15);
    CPuts(BatchField[n]);
}

void DisplayBatchForm() {
    for (int n = 0; n < NUM_BATCH_FIELDS; n++) ShowField(n);
    GotoXY(LABEL_COLUMN, 12);
    TextColor(7);
    CPuts("Arguments passed to the executable by the batch file:");
}
