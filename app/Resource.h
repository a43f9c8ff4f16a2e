#pragma once

#include "framework/CommandIds.h"

// The application's own resource ids.

// Main window: menu, accelerators, toolbar, icon and document-type string.
inline constexpr UINT IDR_MAINFRAME = 128;
// Document icon (the same picture as the application icon).
inline constexpr UINT IDR_VELUNTYPE = 129;
// Context menus of the canvas.
inline constexpr UINT IDR_CONTEXT_MENU = 130;

// Commands.
inline constexpr UINT ID_ADD_ROUTER = 32771;
inline constexpr UINT ID_ADD_LINK = 32772;
inline constexpr UINT ID_DELETE = 32773;
inline constexpr UINT ID_PROPERTIES = 32774;
inline constexpr UINT ID_ROUTE = 32777;
inline constexpr UINT ID_CANCEL_MODE = 32778;
inline constexpr UINT ID_EDIT_UNDO = 32779;
inline constexpr UINT ID_EDIT_REDO = 32780;
inline constexpr UINT ID_FILE_EXPORT_IMAGE = 32800;
inline constexpr UINT ID_ZOOM_IN = 32801;
inline constexpr UINT ID_ZOOM_OUT = 32802;
inline constexpr UINT ID_ZOOM_ACTUAL = 32803;
inline constexpr UINT ID_ZOOM_FIT = 32804;
inline constexpr UINT ID_VIEW_ROUTER_NAMES = 32805;
// The user interface's language: the texts as written, Indonesian, English.
inline constexpr UINT ID_LANGUAGE_DEFAULT = 32820;
inline constexpr UINT ID_LANGUAGE_INDONESIAN = 32821;
inline constexpr UINT ID_LANGUAGE_ENGLISH = 32822;

// The status bar's zoom pane.
inline constexpr UINT ID_INDICATOR_ZOOM = 32810;

// Dialog templates.
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr UINT IDD_ADD_LINK = 139;
inline constexpr UINT IDD_LINK_PROPERTIES = 140;
inline constexpr UINT IDD_ADD_ROUTER = 141;
inline constexpr UINT IDD_ROUTER_PROPERTIES = 142;
inline constexpr UINT IDD_HELP_PANEL = 152;

// Pictures.
inline constexpr UINT IDB_TOOLBAR = 128;
inline constexpr UINT IDB_ROUTER = 131;
inline constexpr UINT IDB_MASK_SELECTED = 132;
inline constexpr UINT IDB_MASK_NORMAL = 133;
inline constexpr UINT IDB_ROUTER_PRINT = 150;
inline constexpr UINT IDB_MASK_ENDPOINT = 151;
inline constexpr UINT IDB_HELP_ADD_ROUTER = 154;
inline constexpr UINT IDB_HELP_ADD_LINK = 155;
inline constexpr UINT IDB_HELP_ROUTE = 156;
inline constexpr UINT IDB_HELP_TABLE = 157;
inline constexpr UINT IDC_CURSOR_PICK_FIRST = 134;
inline constexpr UINT IDC_CURSOR_PICK_SECOND = 135;
inline constexpr UINT IDC_CURSOR_ADD_ROUTER = 137;

// Controls.
inline constexpr int IDC_NAME = 1000;
inline constexpr int IDC_DISTANCE = 1001;
inline constexpr int IDC_SPEED = 1002;
inline constexpr int IDC_ROUTE_LIST = 1004;
inline constexpr int IDC_HELP_TITLE = 1012;

// Control bars.
inline constexpr UINT ID_HELP_PANEL_BAR = 152;

// The packet animation's timer.
inline constexpr UINT ID_TIMER_ANIMATION = 61446;

// Registers every resource above with the framework; called once at start-up.
void RegisterVelunResources();
