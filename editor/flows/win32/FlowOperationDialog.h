// The edit dialog of the flow operation command (kind 16 "フローの操作",
// IDD_FLOW_OPERATION_COMMAND): what is done (start, end, pause ...) to which
// flows (this one, all others, those of one ID), in parameters 0 to 2. No
// time fields: a new one runs in parallel with run time 0.
#pragma once
#include "editor/flows/win32/CommandDialog.h"
#include "editor/flows/win32/FlowOperationDialogIds.h"

class cFlowOperationDialog : public cCommandDialog {
public:
    static constexpr WORD kTemplate = IDD_FLOW_OPERATION_COMMAND;
    explicit cFlowOperationDialog(const Open& open);
    // The ID only for the flows "IDで指定".
    void UpdateCtrls() override;

private:
    cComboCtrl<int32_t>* m_lpTarget = nullptr;
};
