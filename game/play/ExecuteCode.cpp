/*
 * Runs a line of code against the live state of play. Each entry point binds the running chara in
 * a cPlayBinding and hands it to a cCodeRun, which reaches charas, variables and system values
 * through the binding. A read fills a token with the value and, except for system values, the
 * address it came from; Assign later writes through that same token, so the storage must not move
 * in between. ExecuteCode alone compares the runner's HP and SP before and after, to start the
 * gauges.
 */
#include "game/play/ExecuteCode.h"

#include <algorithm>

#include "common/util/MesBox.h"
#include "game/data/CodeLanguage.h"
#include "game/data/records/EdCommand.h"
#include "game/data/records/StorySave.h"
#include "game/play/GameChara.h"
#include "game/play/GameFlow.h"
#include "game/play/PlayScene.h"
#include "game/play/PlayStatus.h"

namespace {
struct cRange {
    int32_t lo, hi;
};
// The variables a line may name are those the run and the scene hold.
static_assert(kCodeVariableCounts[0] == kCommonVariableCount && kCodeVariableCounts[1] == kStageVarCount,
              "code variables");

// Time, the two auto-scroll speeds, the score and the lives.
const cRange kSystemRanges[kCodeSystemValueCount] = {{0, 999}, {-480, 480}, {-480, 480}, {0, kCodeValueMax}, {0, 99}};

// Where chara value t.m_nIndex of c lives and the range an assignment holds
// it to; false for a chara variable the chara lacks.
bool LocateCharaValue(cGameChara& c, cExprValue& t)
{
    // This is the chara's own copy of its definition, so assigning to one of its fields changes
    // this chara only.
    cEdChara& d = c.m_Def;
    // The width follows the field's own type.
    const auto at = [&t](auto* field, int32_t lo, int32_t hi) {
        t.m_lpStorage = field;
        // ReadStored and WriteStored choose their type by this width: the int32_t m_nHp gives 4. A
        // wrong width would touch neighbouring fields.
        t.m_nWidth = static_cast<int32_t>(sizeof *field);
        t.m_nMin = lo;
        t.m_nMax = hi;
        return true;
    };
    const int32_t index = t.m_nIndex;
    // The codes of these variables serve directly as indices into m_Vars, so a chara with a
    // shorter vector lacks the later ones.
    if (index >= CODE_V1 && index <= CODE_V8)
        return static_cast<size_t>(index) < c.m_Vars.size() &&
               at(&c.m_Vars[static_cast<size_t>(index)], -kCodeValueMax, kCodeValueMax);
    switch (index) {
    // The upper limit is the maximum at the moment of the read, so a maximum changed earlier
    // already counts.
    case CODE_HP: return at(&c.m_nHp, 0, d.m_nHp);
    case CODE_SP: return at(&c.m_nSp, 0, d.m_nSp);
    case CODE_MAX_HP: return at(&d.m_nHp, 1, kCodeValueMax);
    case CODE_MAX_SP: return at(&d.m_nSp, 1, kCodeValueMax);
    case CODE_CHARA_ID: return at(&d.m_byCharaId, 0, 99);
    case CODE_Z: return at(&d.m_byZ, 0, 7);
    case CODE_MARK: return at(&d.m_sMark, 0, 119);
    case CODE_SIGHT: return at(&d.m_byViewRange, 0, 40);
    case CODE_POWER: return at(&d.m_nBodyHitPower, -kCodeValueMax, kCodeValueMax);
    case CODE_IMPACT: return at(&d.m_byBodyHitImpact, -20, 20);
    case CODE_DEFENCE: return at(&d.m_nDefence, 0, kCodeValueMax);
    case CODE_RESIST: return at(&d.m_byImpactResist, 0, 20);
    case CODE_STOP: return at(&d.m_sStopEase, 0, 200);
    case CODE_SCORE: return at(&d.m_nScore, -kCodeValueMax, kCodeValueMax);
    default: return false;
    }
}

int32_t ReadStored(const cExprValue& t)
{
    // The signed types matter for ranges that go below 0: a stored byte of -20 must come back as
    // -20, not as 236.
    switch (t.m_nWidth) {
    case 1: return *static_cast<const int8_t*>(t.m_lpStorage);
    case 2: return *static_cast<const int16_t*>(t.m_lpStorage);
    default: return *static_cast<const int32_t*>(t.m_lpStorage);
    }
}

// value lies within the token's range, which fits its width.
void WriteStored(const cExprValue& t, int32_t value)
{
    switch (t.m_nWidth) {
    case 1: *static_cast<int8_t*>(t.m_lpStorage) = static_cast<int8_t>(value); break;
    case 2: *static_cast<int16_t*>(t.m_lpStorage) = static_cast<int16_t>(value); break;
    default: *static_cast<int32_t*>(t.m_lpStorage) = value; break;
    }
}

// The names of a line bound to the world of play.
class cPlayBinding : public cCodeBinding {
public:
    explicit cPlayBinding(cGameChara& runner) : m_Runner(runner) {}

    // The chosen chara stays in m_lpChara for the ReadCharaValue calls that follow. The system
    // object succeeds with a null chara, which is why ReadCharaValue tests for null itself.
    bool UseObject(int32_t object) override
    {
        m_lpChara = object == CODE_MY       ? &m_Runner
                    : object == CODE_TARGET ? m_Runner.m_lpTarget
                    : object == CODE_PLAYER && HasPlay() ? Play().Player1()
                                                         : nullptr;
        // A missing target or player ends the line without a word.
        return m_lpChara || object == CODE_SYSTEM;
    }
    bool ReadVariable(int32_t number, cExprValue& t) override
    {
        int32_t* slot = PlayVariable(t.m_nIndex, number);
        if (!slot) {
            DebugBoxF("変数の識別エラー（未定義？）");
            return false;
        }
        // Only the address and the value are filled in here; the width and the limits stay as the
        // token brought them.
        t.m_lpStorage = slot;
        t.m_nValue = *slot;
        return true;
    }
    bool ReadCharaValue(cExprValue& t) override
    {
        // "sys" names no chara.
        if (!m_lpChara || !LocateCharaValue(*m_lpChara, t)) {
            DebugBoxF("ステータスの識別エラー（未定義？）");
            return false;
        }
        // The owner is kept in the token because m_lpChara may name another chara by the time of
        // the assignment, when the right side reads from a different object.
        t.m_lpOwner = m_lpChara;
        t.m_nValue = ReadStored(t);
        return true;
    }
    bool ReadSystemValue(cExprValue& t) override
    {
        int64_t v;
        if (!ReadSystemItem(t.m_nSystemIndex, v)) {
            DebugBoxF("ステータスの識別エラー（未定義？）");
            return false;
        }
        // No address is set for a system value; Assign goes by the system index instead.
        t.m_nValue = static_cast<int32_t>(v);
        t.m_nMin = kSystemRanges[t.m_nSystemIndex].lo;
        t.m_nMax = kSystemRanges[t.m_nSystemIndex].hi;
        return true;
    }
    bool Assign(const cExprValue& left, int32_t value) override
    {
        // This must come before WriteStored, which would write through an address that
        // ReadSystemValue never set. The value is not clamped here: the caller has to bring it
        // within the token's range.
        if (left.m_nKind == EXPR_SYSTEM_VALUE) {
            SetSystemItem(left.m_nSystemIndex, value);
            return true;
        }
        WriteStored(left, value);
        if (left.m_nKind == EXPR_CHARA_VALUE)
            AfterCharaValue(*static_cast<cGameChara*>(left.m_lpOwner), left.m_nIndex, value);
        return true;
    }
    void ReportNameError(const char* text) override { DebugBoxF("%s", text); }

private:
    // Brings state that depends on the assigned value into line with it; values without a case
    // need nothing more.
    void AfterCharaValue(cGameChara& c, int32_t index, int32_t value)
    {
        switch (index) {
        // The runner's own HP reaching 0 is not acted on here, only that of another chara.
        case CODE_HP:
            // The scene defeats or removes another chara left without HP.
            if (&c != &m_Runner && c.m_nHp < 1 && HasPlay())
                Play().Outcome().MarkDeaths();
            break;
        // With HP 80, a new maximum of 50 leaves 50. The lower bound of 1 also lifts an HP of 0 to
        // 1.
        case CODE_MAX_HP: c.m_nHp = std::max(1, std::min(c.m_nHp, c.m_Def.m_nHp)); break;
        case CODE_MAX_SP: c.m_nSp = std::max(1, std::min(c.m_nSp, c.m_Def.m_nSp)); break;
        case CODE_SIGHT:
            if (c.m_nOperator == 0) {
                // m_nSight holds dots while the definition holds units of 16 dots, so a value of 5
                // becomes 80. It is set before the surfaces are made again.
                c.m_nSight = HblToDots(value);
                if (HasPlay())
                    Play().CreateSightSurfaces();
            }
            break;
        }
    }

    cGameChara& m_Runner;
    cGameChara* m_lpChara = nullptr;
};

int32_t Change(int32_t before, int32_t after)
{
    // The difference is taken in 64 bits because it can leave the 32-bit range: from -1 to
    // 2147483647 it is 2147483648, held to 2147483647.
    return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, int64_t{after} - before)));
}
}

int32_t ExecuteCode(const char* text, cGameChara& chara, bool* lpWellFormed)
{
    // Kept for the runner only; a change to its target or to player 1 starts no gauge here.
    const int32_t hp = chara.m_nHp, sp = chara.m_nSp;
    cPlayBinding binding(chara);
    cCodeRun run(binding);
    run.Expand(text);
    // Written ahead of the failure return, so the caller gets the verdict on the form for a failed
    // line too.
    if (lpWellFormed)
        *lpWellFormed = !run.FormFailed();
    if (run.Failed())
        return 0;
    // Only the net change counts: 100 to 70 shows -30, while a line that takes 10 and gives it
    // back shows nothing.
    if (chara.m_nHp != hp)
        chara.StartHpGauge(Change(hp, chara.m_nHp));
    if (chara.m_nSp != sp)
        chara.StartSpGauge(Change(sp, chara.m_nSp));
    return 1;
}

int32_t ExpandExpression(const char* text, cGameChara& chara)
{
    // Assignments in the text take effect here as well, but no gauge is started for them.
    cPlayBinding binding(chara);
    return cCodeRun(binding).Expand(text);
}

int32_t EvalStatement(const char* text, cGameChara& chara)
{
    cPlayBinding binding(chara);
    return cCodeRun(binding).Eval(text);
}

int32_t DoExecuteCode(cGameChara& chara, const cEdCommand& cmd) { return ExecuteCode(cmd.m_strText.c_str(), chara); }

int32_t ExecExecuteCode(cGameChara& chara, cGameCommand& cmd)
{
    // A command without a definition does nothing. The code's own answer is dropped, so a failed
    // line gives the same 0 as a good one.
    if (cmd.m_lpDef)
        DoExecuteCode(chara, *cmd.m_lpDef);
    return 0;
}
