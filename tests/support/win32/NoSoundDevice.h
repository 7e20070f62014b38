// A machine without a sound device, as Wine can make one: while an object of
// this class lives, the prefix's audio drivers are switched off (the value
// "Audio" of HKCU\Software\Wine\Drivers set empty), so that a process started
// meanwhile finds neither a DirectSound device nor a wave output. The value
// is the prefix's, seen by every process that starts its sound meanwhile:
// only test programs that run alone (RUN_SERIAL) use it.
//
// A program ended while its object lives (killed at a time limit: no
// destructor runs) would leave the prefix without sound for every later run.
// So the switch-off first records what it replaces and whose it is (process
// id and start time: Wine numbers processes afresh in each session) beside the
// value, and every test program puts a switch-off back at its start once its
// owner has gone (RestoreLeftOverSwitchOff, called by the test programs'
// entry). An empty value without a record is one left by an earlier build of
// this class and is cleared too.
#pragma once
#include "WinTypes.h"

#include <cwchar>
#include <string>

namespace tw_test {

class cNoSoundDevice {
public:
    cNoSoundDevice()
    {
        RestoreLeftOverSwitchOff();
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &m_key, nullptr) !=
            ERROR_SUCCESS) {
            m_key = nullptr;
            return;
        }
        std::wstring record;
        if (ReadString(m_key, kRecord, &record)) {
            // Another guard, still alive, holds the switch-off: this one
            // leaves it to that one.
            std::wstring audio;
            m_bSet = ReadString(m_key, L"Audio", &audio) && audio.empty();
            RegCloseKey(m_key);
            m_key = nullptr;
            return;
        }
        std::wstring old;
        const LONG read = ReadValue(m_key, L"Audio", &old);
        if ((read != ERROR_SUCCESS && read != ERROR_FILE_NOT_FOUND) || old.size() > kLongestValue) {
            // A value it could not put back as it was: left alone.
            RegCloseKey(m_key);
            m_key = nullptr;
            return;
        }
        // An empty list is the switch-off itself: there was no list.
        m_bHadValue = read == ERROR_SUCCESS && !old.empty();
        m_strOld = old;
        // What to put back, written before the switch-off it undoes.
        const std::wstring saved = OwnerMark(GetCurrentProcess(), GetCurrentProcessId()) + L" " +
                                   (m_bHadValue ? L"1 " : L"0 ") + m_strOld;
        if (!SetString(m_key, kRecord, saved)) {
            RegCloseKey(m_key);
            m_key = nullptr;
            return;
        }
        m_bSet = SetString(m_key, L"Audio", L"");
    }
    ~cNoSoundDevice() { Restore(); }
    cNoSoundDevice(const cNoSoundDevice&) = delete;
    cNoSoundDevice& operator=(const cNoSoundDevice&) = delete;

    // The drivers are switched off.
    bool Active() const { return m_bSet; }
    // The drivers as they were (for the processes started from now on).
    void Restore()
    {
        if (!m_key)
            return;
        PutBack(m_key, m_bHadValue, m_strOld);
        RegCloseKey(m_key);
        m_key = nullptr;
        m_bSet = false;
    }

    // Puts back the drivers a program switched off and could not restore,
    // once that program has ended; a live one keeps its switch-off (a test
    // that runs itself again as a child without a sound device).
    static void RestoreLeftOverSwitchOff() { PutBackLeftOver(true); }

    // Only a switch-off whose record a guard wrote, once its program has
    // ended (scripts/run.sh, in the author's prefix, where the tests ran
    // before they had prefixes of their own): an empty list without that
    // record may be the author's own "no sound", and an unreadable record
    // tells nothing to put back; both stay as they are.
    static void RestoreRecordedSwitchOff() { PutBackLeftOver(false); }

private:
    // unrecordedToo: also an empty list without a readable record (one left
    // by an earlier build of this class), in a test's own prefix.
    static void PutBackLeftOver(bool unrecordedToo)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
            return;  // no drivers' key: nothing switched off
        std::wstring record, audio;
        if (ReadString(key, kRecord, &record)) {
            // "<id>:<start time> <1 or 0> <old value>"
            const size_t a = record.find(L' ');
            const bool wellFormed = a != std::wstring::npos && record.size() >= a + 3 &&
                                    (record[a + 1] == L'0' || record[a + 1] == L'1') && record[a + 2] == L' ';
            if (!wellFormed) {
                if (unrecordedToo) {
                    RegDeleteValueW(key, kRecord);  // unreadable: the drivers stay as they are
                    if (ReadString(key, L"Audio", &audio) && audio.empty())
                        RegDeleteValueW(key, L"Audio");
                }
            } else if (!OwnerAlive(record.substr(0, a)))
                PutBack(key, record[a + 1] == L'1', record.substr(a + 3));
        } else if (unrecordedToo && ReadString(key, L"Audio", &audio) && audio.empty()) {
            RegDeleteValueW(key, L"Audio");
        }
        RegCloseKey(key);
    }

    static constexpr const wchar_t* kKey = L"Software\\Wine\\Drivers";
    // Beside "Audio", under a name Wine does not read.
    static constexpr const wchar_t* kRecord = L"Audio before a test switched it off";

    // The longest driver list a guard switches off (its record, with the
    // owner's mark, must still fit the reading buffer).
    static constexpr size_t kLongestValue = 1000;

    // A string value: ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, or another error
    // (another type, or longer than the buffer).
    static LONG ReadValue(HKEY key, const wchar_t* name, std::wstring* out)
    {
        wchar_t text[1100] = {};
        DWORD type = 0, size = sizeof text - sizeof(wchar_t);
        const LONG r = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
        if (r == ERROR_SUCCESS && type != REG_SZ)
            return ERROR_INVALID_DATA;
        out->assign(r == ERROR_SUCCESS ? text : L"");
        return r;
    }
    static bool ReadString(HKEY key, const wchar_t* name, std::wstring* out)
    {
        return ReadValue(key, name, out) == ERROR_SUCCESS;
    }
    static bool SetString(HKEY key, const wchar_t* name, const std::wstring& value)
    {
        return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }
    // The record goes only with the drivers back: a failed write keeps it for
    // the next try.
    static void PutBack(HKEY key, bool hadValue, const std::wstring& old)
    {
        bool back = false;
        if (hadValue && !old.empty()) {
            back = SetString(key, L"Audio", old);
        } else {
            const LONG r = RegDeleteValueW(key, L"Audio");
            back = r == ERROR_SUCCESS || r == ERROR_FILE_NOT_FOUND;
        }
        if (back)
            RegDeleteValueW(key, kRecord);
    }
    // "<id>:<start time>" of a process, which names it even where ids come
    // again; "" when its times cannot be read.
    static std::wstring OwnerMark(HANDLE process, DWORD id)
    {
        FILETIME created = {}, exited = {}, kernel = {}, user = {};
        if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
            return std::to_wstring(id) + L":0";
        const unsigned long long t = (static_cast<unsigned long long>(created.dwHighDateTime) << 32) |
                                     created.dwLowDateTime;
        return std::to_wstring(id) + L":" + std::to_wstring(t);
    }
    // The process a mark names is running. One that cannot be looked at for
    // another reason than its absence counts as running: its switch-off stays.
    static bool OwnerAlive(const std::wstring& mark)
    {
        const DWORD id = static_cast<DWORD>(std::wcstoul(mark.c_str(), nullptr, 10));
        HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id);
        if (!h)
            return GetLastError() != ERROR_INVALID_PARAMETER;
        // Without its times it is judged by its running alone.
        const std::wstring now = OwnerMark(h, id);
        const bool alive = WaitForSingleObject(h, 0) == WAIT_TIMEOUT && (now == mark || now == std::to_wstring(id) + L":0");
        CloseHandle(h);
        return alive;
    }

    HKEY m_key = nullptr;
    bool m_bHadValue = false;
    bool m_bSet = false;
    std::wstring m_strOld;
};

} // namespace tw_test
