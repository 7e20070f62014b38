// Ids every command edit dialog shares: OK and Cancel, and the common fields
// of the timed kinds (the parallel flag, the run time and its per-clone
// term). Read by the command dialogs' resource scripts and their code.
#pragma once
#include "editor/framework/DialogIds.h"

#define IDC_CMD_TIME 1113             // "実行時間(1/10s)", 1..9999
#define IDC_CMD_TIME_SPIN 1114
#define IDC_CMD_TIME_CLONE 1115       // "＋分身値×", -500..500
#define IDC_CMD_TIME_CLONE_SPIN 1116
#define IDC_CMD_PARALLEL 1117         // "並列実行"
