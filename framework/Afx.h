#pragma once

#include <QString>

#include <cstdint>

// Basic types, constants and global services of our application framework.

using UINT = unsigned int;
using BOOL = int;
using DWORD = std::uint32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Dialog and message-box results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Message-box buttons and icons, combined with |.
inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x0030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

// ShowWindow states.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

class CWinApp;

// The one application object; null before it is constructed.
CWinApp* AfxGetApp();

// A message box owned by the main window, captioned with the application's name; `detail`,
// when given, is shown under the text (the file a message is about, say).
int AfxMessageBox(const QString& text, UINT type = MB_OK, const QString& detail = QString());
int AfxMessageBox(UINT stringId, UINT type = MB_OK);

// Text of a string resource; empty for an unknown id.
QString AfxLoadString(UINT id);
