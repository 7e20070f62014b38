// A machine without a sound device, as Wine can make one: while an object of
// this class lives, the prefix's audio drivers are switched off (the value
// "Audio" of HKCU\Software\Wine\Drivers set empty), so that a process started
// meanwhile finds neither a DirectSound device nor a wave output. The value
// is the prefix's, seen by every process that starts its sound meanwhile:
// only test programs that run alone (RUN_SERIAL) use it.
#pragma once
#include "WinTypes.h"

#include <string>

namespace tw_test {

class cNoSoundDevice {
public:
    cNoSoundDevice()
    {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Drivers", 0, nullptr, 0, KEY_READ | KEY_WRITE,
                            nullptr, &m_key, nullptr) != ERROR_SUCCESS) {
            m_key = nullptr;
            return;
        }
        wchar_t old[256] = {};
        DWORD type = 0, size = sizeof old - sizeof(wchar_t);
        if (RegQueryValueExW(m_key, L"Audio", nullptr, &type, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            m_bHadValue = true;
            m_strOld = old;
        }
        const wchar_t none[] = L"";
        m_bSet = RegSetValueExW(m_key, L"Audio", 0, REG_SZ, reinterpret_cast<const BYTE*>(none), sizeof none) ==
                 ERROR_SUCCESS;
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
        if (m_bHadValue)
            RegSetValueExW(m_key, L"Audio", 0, REG_SZ, reinterpret_cast<const BYTE*>(m_strOld.c_str()),
                           static_cast<DWORD>((m_strOld.size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(m_key, L"Audio");
        RegCloseKey(m_key);
        m_key = nullptr;
    }

private:
    HKEY m_key = nullptr;
    bool m_bHadValue = false;
    bool m_bSet = false;
    std::wstring m_strOld;
};

} // namespace tw_test
