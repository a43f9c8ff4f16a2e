#pragma once

// Every id of the program's own resources and commands, in one place: the editor's menus,
// dialogs and pictures, the canvas and the picture table below use these numbers.

// Main window: menu, accelerators, toolbar, icon and document-type string.
inline constexpr unsigned int IDR_MAINFRAME = 128;
// Document icon (the same picture as the application icon).
inline constexpr unsigned int IDR_VELUNTYPE = 129;
// Context menus of the canvas.
inline constexpr unsigned int IDR_CONTEXT_MENU = 130;

// Commands.
inline constexpr unsigned int ID_ADD_ROUTER = 32771;
inline constexpr unsigned int ID_ADD_LINK = 32772;
inline constexpr unsigned int ID_DELETE = 32773;
inline constexpr unsigned int ID_PROPERTIES = 32774;
inline constexpr unsigned int ID_ROUTE = 32777;
inline constexpr unsigned int ID_CANCEL_MODE = 32778;
inline constexpr unsigned int ID_EDIT_UNDO = 32779;
inline constexpr unsigned int ID_EDIT_REDO = 32780;
inline constexpr unsigned int ID_FILE_EXPORT_IMAGE = 32800;
inline constexpr unsigned int ID_ZOOM_IN = 32801;
inline constexpr unsigned int ID_ZOOM_OUT = 32802;
inline constexpr unsigned int ID_ZOOM_ACTUAL = 32803;
inline constexpr unsigned int ID_ZOOM_FIT = 32804;
inline constexpr unsigned int ID_VIEW_ROUTER_NAMES = 32805;
// Taking the selected router or link down, or bringing it up (Edit menu; the context menus
// have an item of their own whose text follows the state); bringing everything up.
inline constexpr unsigned int ID_TOGGLE_DOWN = 32806;
inline constexpr unsigned int ID_BRING_ALL_UP = 32807;
inline constexpr unsigned int ID_VIEW_ROUTING_TABLE = 32808;
inline constexpr unsigned int ID_TOGGLE_DOWN_CONTEXT = 32809;
// Networks in and out in the exchange formats, and the automatic layout.
inline constexpr unsigned int ID_FILE_IMPORT_NETWORK = 32820;
inline constexpr unsigned int ID_FILE_EXPORT_NETWORK = 32821;
inline constexpr unsigned int ID_VIEW_AUTO_LAYOUT = 32822;
// The user interface's language: the texts as written, Indonesian, English.
inline constexpr unsigned int ID_LANGUAGE_DEFAULT = 32850;
inline constexpr unsigned int ID_LANGUAGE_INDONESIAN = 32851;
inline constexpr unsigned int ID_LANGUAGE_ENGLISH = 32852;
// Watching the routing work: the step mode and its panel, the packet's pace, link weights.
inline constexpr unsigned int ID_STEP_MODE = 32830;
inline constexpr unsigned int ID_STEP_NEXT = 32831;
inline constexpr unsigned int ID_STEP_PREVIOUS = 32832;
inline constexpr unsigned int ID_STEP_RUN = 32833;
inline constexpr unsigned int ID_STEP_TO_END = 32834;
inline constexpr unsigned int ID_STEP_COPY = 32835;
inline constexpr unsigned int ID_ANIMATION_PAUSE = 32836;
inline constexpr unsigned int ID_ANIMATION_FASTER = 32837;
inline constexpr unsigned int ID_ANIMATION_SLOWER = 32838;
inline constexpr unsigned int ID_VIEW_LINK_WEIGHTS = 32839;
inline constexpr unsigned int ID_VIEW_LINK_WEIGHT_NUMBERS = 32840;

// The status bar's zoom pane.
inline constexpr unsigned int ID_INDICATOR_ZOOM = 32810;
// The status bar's pane for the packet's speed, shown while it is not x1.
inline constexpr unsigned int ID_INDICATOR_SPEED = 32841;

// Dialog templates.
inline constexpr unsigned int IDD_ABOUTBOX = 100;
inline constexpr unsigned int IDD_ADD_LINK = 139;
inline constexpr unsigned int IDD_LINK_PROPERTIES = 140;
inline constexpr unsigned int IDD_ADD_ROUTER = 141;
inline constexpr unsigned int IDD_ROUTER_PROPERTIES = 142;
inline constexpr unsigned int IDD_HELP_PANEL = 152;

// Pictures. Bitmaps, cursors and icons are separate kinds, so the same number may stand for
// one of each.
inline constexpr unsigned int IDB_TOOLBAR = 128;
inline constexpr unsigned int IDB_ROUTER = 131;
inline constexpr unsigned int IDB_MASK_SELECTED = 132;
inline constexpr unsigned int IDB_MASK_NORMAL = 133;
inline constexpr unsigned int IDB_ROUTER_PRINT = 150;
inline constexpr unsigned int IDB_MASK_ENDPOINT = 151;
inline constexpr unsigned int IDB_HELP_ADD_ROUTER = 154;
inline constexpr unsigned int IDB_HELP_ADD_LINK = 155;
inline constexpr unsigned int IDB_HELP_ROUTE = 156;
inline constexpr unsigned int IDB_HELP_TABLE = 157;
// The router picture, its printing picture and its masks drawn kLargeScale times larger, for
// zoomed and high-density screens; each is its standard picture's id plus 100 and pairs with
// the others as the standard ones do.
inline constexpr unsigned int IDB_LARGE_ROUTER = 231;
inline constexpr unsigned int IDB_LARGE_MASK_SELECTED = 232;
inline constexpr unsigned int IDB_LARGE_MASK_NORMAL = 233;
inline constexpr unsigned int IDB_LARGE_ROUTER_PRINT = 250;
inline constexpr unsigned int IDB_LARGE_MASK_ENDPOINT = 251;
inline constexpr unsigned int IDC_CURSOR_PICK_FIRST = 134;
inline constexpr unsigned int IDC_CURSOR_PICK_SECOND = 135;
inline constexpr unsigned int IDC_CURSOR_ADD_ROUTER = 137;
// Icons: the application's and the document's are IDR_MAINFRAME and IDR_VELUNTYPE.

// Controls.
inline constexpr int IDC_NAME = 1000;
inline constexpr int IDC_DISTANCE = 1001;
inline constexpr int IDC_SPEED = 1002;
inline constexpr int IDC_ROUTE_LIST = 1004;
inline constexpr int IDC_HELP_TITLE = 1012;

// Control bars.
inline constexpr unsigned int ID_HELP_PANEL_BAR = 152;
inline constexpr unsigned int ID_ROUTING_TABLE_BAR = 153;

// The packet animation's timer.
inline constexpr unsigned int ID_TIMER_ANIMATION = 61446;
