// The batch form's fields, filled by the flows that open the form and read
// by the writer of the batch file.
#include "menu/maintenance/batchform.h"

char BatchField[NUM_BATCH_FIELDS][LINE_BUF];
