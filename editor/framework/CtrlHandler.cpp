#include "editor/framework/CtrlHandler.h"

bool IsChangeNotifyCode(int32_t nType, uint32_t nCode)
{
    // Type codes and notification codes are Windows' values.
    switch (nType) {
    case 1:                      // button
    case 5: return nCode == 0;   // check box: BN_CLICKED
    case 2:                      // value edit
    case 3: return nCode == 0x300;  // text edit: EN_CHANGE
    case 7:                      // combo box: CBN_SELCHANGE
    case 8: return nCode == 1;   // list box: LBN_SELCHANGE
    default: return false;
    }
}
