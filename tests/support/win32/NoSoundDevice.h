// A machine without a sound device, as Wine can make one: while an object of
// this class lives, the prefix's audio drivers are switched off (the value
// "Audio" of HKCU\Software\Wine\Drivers set empty), so that a process started
// meanwhile finds neither a DirectSound device nor a wave output. The value
// is the prefix's, seen by every process that starts its sound meanwhile:
// only test programs that run alone (RUN_SERIAL) use it.
//
// A program ended while its object lives (killed at a time limit: no
// destructor runs) would leave the prefix without sound for every later run.
// So the switch-off keeps what it replaced, with its process's id, beside the
// value, and every test program puts it back at its start when that process
// has gone (RestoreLeftOverSwitchOff, called by the test programs' entry).
#pragma once
#include "WinTypes.h"

#include <cwchar>
#include <string>

namespace tw_test {

class cNoSoundDevice {
public:
    cNoSoundDevice()
    {
        if (!OpenKey(&m_key))
            return;
        wchar_t old[256] = {};
        DWORD type = 0, size = sizeof old - sizeof(wchar_t);
        if (RegQueryValueExW(m_key, L"Audio", nullptr, &type, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            m_bHadValue = true;
            m_strOld = old;
        }
        // What to put back, written before the switch-off it undoes.
        const std::wstring saved =
            std::to_wstring(GetCurrentProcessId()) + L" " + (m_bHadValue ? L"1 " : L"0 ") + m_strOld;
        if (!SetString(m_key, kSaved, saved))
            return;
        m_bSet = SetString(m_key, L"Audio", L"");
    }
    ~cNoSoundDevice() { Restore(); }
    cNoSoundDevice(const cNoSoundDevice&) = delete;
    cNoSoundDevice& operator=(const cNoSoundDevice&) = delete;

    // The drivers were switched off.
    bool Active() const { return m_bSet; }
    // The drivers as they were (for the processes started from now on).
    void Restore()
    {
        if (!m_key)
            return;
        PutBack(m_key, m_bHadValue, m_strOld);
        RegCloseKey(m_key);
        m_key = nullptr;
    }

    // Puts back the drivers a program switched off and could not restore,
    // once that program has ended; a live one keeps its switch-off (a test
    // that runs itself again as a child without a sound device).
    static void RestoreLeftOverSwitchOff()
    {
        HKEY key = nullptr;
        if (!OpenKey(&key))
            return;
        wchar_t saved[300] = {};
        DWORD type = 0, size = sizeof saved - sizeof(wchar_t);
        if (RegQueryValueExW(key, kSaved, nullptr, &type, reinterpret_cast<BYTE*>(saved), &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            wchar_t* rest = nullptr;
            const DWORD pid = static_cast<DWORD>(std::wcstoul(saved, &rest, 10));
            bool alive = false;
            if (HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, pid)) {
                alive = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
                CloseHandle(h);
            }
            // "<id> <1 or 0> <old value>"
            if (!alive && rest && rest[0] == L' ' && (rest[1] == L'0' || rest[1] == L'1') && rest[2] == L' ')
                PutBack(key, rest[1] == L'1', rest + 3);
        }
        RegCloseKey(key);
    }

private:
    // Beside "Audio", under a name Wine does not read.
    static constexpr const wchar_t* kSaved = L"Audio before a test switched it off";

    static bool OpenKey(HKEY* key)
    {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", 0, nullptr, 0, KEY_READ | KEY_WRITE,
                            nullptr, key, nullptr) == ERROR_SUCCESS)
            return true;
        *key = nullptr;
        return false;
    }
    static bool SetString(HKEY key, const wchar_t* name, const std::wstring& value)
    {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    static void PutBack(HKEY key, bool hadValue, const std::wstring& old)
    {
        if (hadValue)
            SetString(key, L"Audio", old);
        else
            RegDeleteValueW(key, L"Audio");
        RegDeleteValueW(key, kSaved);
    }

    HKEY m_key = nullptr;
    bool m_bHadValue = false;
    bool m_bSet = false;
    std::wstring m_strOld;
};

} // namespace tw_test
