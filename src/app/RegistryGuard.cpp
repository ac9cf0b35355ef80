// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#include "RegistryGuard.h"

#include <QtGlobal>

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <mutex>
#include <set>
#include <string_view>

namespace Quorvels {

namespace {

// Keys opened below Software\QtProject: keys opened from them are Qt's too.
std::mutex KeysLock;
std::set<HKEY> QtProjectKeys;

bool IsQtProjectKey(HKEY parent, LPCWSTR subKey)
{
    {
        const std::lock_guard lock(KeysLock);
        if (QtProjectKeys.count(parent) != 0)
            return true;
    }
    if (parent != HKEY_CURRENT_USER && parent != HKEY_LOCAL_MACHINE)
        return false;
    constexpr std::wstring_view Prefix = L"Software\\QtProject";
    const std::wstring_view key = subKey != nullptr ? std::wstring_view(subKey) : std::wstring_view();
    return key.size() >= Prefix.size() && _wcsnicmp(key.data(), Prefix.data(), Prefix.size()) == 0
        && (key.size() == Prefix.size() || key[Prefix.size()] == L'\\');
}

void Remember(HKEY key)
{
    const std::lock_guard lock(KeysLock);
    QtProjectKeys.insert(key);
}

constexpr REGSAM Writing = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | DELETE | WRITE_DAC | WRITE_OWNER
    | GENERIC_WRITE | GENERIC_ALL | MAXIMUM_ALLOWED;

LSTATUS WINAPI OpenKey(HKEY parent, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result)
{
    const bool qt = IsQtProjectKey(parent, subKey);
    if (qt && (access & Writing) != 0)
        return ERROR_ACCESS_DENIED;
    const LSTATUS status = RegOpenKeyExW(parent, subKey, options, access, result);
    if (qt && status == ERROR_SUCCESS)
        Remember(*result);
    return status;
}

LSTATUS WINAPI CreateKey(HKEY parent, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                         const LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition)
{
    if (IsQtProjectKey(parent, subKey))
        return ERROR_ACCESS_DENIED;
    return RegCreateKeyExW(parent, subKey, reserved, keyClass, options, access, security, result, disposition);
}

LSTATUS WINAPI CloseKey(HKEY key)
{
    {
        const std::lock_guard lock(KeysLock);
        QtProjectKeys.erase(key);
    }
    return RegCloseKey(key);
}

void* Replacement(const char* name)
{
    if (std::strcmp(name, "RegOpenKeyExW") == 0)
        return reinterpret_cast<void*>(&OpenKey);
    if (std::strcmp(name, "RegCreateKeyExW") == 0)
        return reinterpret_cast<void*>(&CreateKey);
    if (std::strcmp(name, "RegCloseKey") == 0)
        return reinterpret_cast<void*>(&CloseKey);
    return nullptr;
}

// Points the module's imported registry functions (from whichever DLL) at the
// ones above.
void RedirectImports(HMODULE module)
{
    auto* const base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return;
    for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name != 0;
         ++dll) {
        // Without the names table the bound addresses cannot be told apart.
        if (dll->OriginalFirstThunk == 0)
            continue;
        const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            void* const function = Replacement(reinterpret_cast<const char*>(byName->Name));
            if (function == nullptr)
                continue;
            DWORD protection = 0;
            if (VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &protection) == 0)
                continue;
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(function);
            VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
        }
    }
}

} // namespace

void KeepQtOutOfTheRegistry()
{
    // QSettings lives in Qt Core: its DLL, or the executable with a static Qt.
    static const bool done = [] {
        HMODULE core = nullptr;
        if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&qVersion)), &core)
            != 0)
            RedirectImports(core);
        return true;
    }();
    (void)done;
}

} // namespace Quorvels
