/*
 * Checks a code line by running the game's own evaluator over it with a binding that answers every
 * name with one placeholder and sends every assignment to a scratch field. CheckCode clears the
 * two file-wide flags, runs the expanding pass through RunCheck, and reads its verdict from what
 * RunCheck left in those flags.
 */
#include "editor/flows/CodeCheck.h"

#include <climits>

#include "common/util/MesBox.h"

namespace {
// Set by every error since CheckCode began, and by those of the line's form.
bool g_bCheckError = false;
bool g_bCheckFormError = false;

// Names bound to placeholders.
class cCheckBinding : public cCodeBinding {
public:
    bool UseObject(int32_t) override { return true; }
    bool ReadVariable(int32_t, cExprValue& t) override { return Read(t, -kCodeValueMax, kCodeValueMax); }
    bool ReadCharaValue(cExprValue& t) override { return Read(t, 0, INT32_MAX); }
    bool ReadSystemValue(cExprValue& t) override { return Read(t, 0, INT32_MAX); }
    bool Assign(const cExprValue& left, int32_t value) override
    {
        *static_cast<int32_t*>(left.m_lpStorage) = value;
        return true;
    }
    void ReportNameError(const char* text) override { ErrBox(text); }

private:
    // The sink is handed out as the name's storage, so a later Assign through the same value lands
    // there and not in project data.
    bool Read(cExprValue& t, int32_t lo, int32_t hi)
    {
        t.m_nValue = kCodeCheckPlaceholder;
        t.m_lpStorage = &m_nSink;
        t.m_nMin = lo;
        t.m_nMax = hi;
        return true;
    }

    int32_t m_nSink = 0;
};

template <class Pass>
int32_t RunCheck(Pass pass, const char* text)
{
    cCheckBinding binding;
    cCodeRun run(binding);
    const int32_t value = (run.*pass)(text);
    // The flags are only raised here, so an error in a direct call stays recorded until the next
    // CheckCode clears them.
    if (run.Failed())
        g_bCheckError = true;
    if (run.FormFailed())
        g_bCheckFormError = true;
    return value;
}
}

bool CheckCode(const char* text, int32_t context, bool* lpWellFormed)
{
    g_bCheckError = false;
    g_bCheckFormError = false;
    CheckExpandExpression(text, context);
    if (lpWellFormed)
        *lpWellFormed = !g_bCheckFormError;
    return !g_bCheckError;
}

int32_t CheckExpandExpression(const char* text, int32_t) { return RunCheck(&cCodeRun::Expand, text); }

int32_t CheckEvalStatement(const char* text, int32_t) { return RunCheck(&cCodeRun::Eval, text); }
