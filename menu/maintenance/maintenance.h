// Batch file maintenance entry points used by the main loop.
#pragma once

void AddNewBatch();
