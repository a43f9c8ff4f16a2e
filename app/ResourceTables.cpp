// The application's resources as data: strings, menus, accelerators, toolbar, dialog
// templates and pictures.
#include "app/ResourceTables.h"
#include "framework/CommandIds.h"
#include "resources/Resource.h"

#include "dialogs/CListViewActiveX.h"
#include "framework/DialogTemplate.h"
#include "framework/DialogUnits.h"
#include "framework/Resources.h"
#include "resources/VelunResources.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPalette>

#include <algorithm>

namespace {

using Item = MenuItemResource;

// Makes a leaf entry: a caption, the command id it stands for and no children. The caption stays
// the untranslated source text, because QT_TRANSLATE_NOOP only marks a literal for the translation
// tools and hands it back unchanged. The entry starts out enabled; RegisterMenus grays one by hand
// afterwards.
Item Command(const char* text, UINT id)
{
    return Item{QString::fromUtf8(text), id, {}, false};
}

// A separator is an item left entirely at its defaults, with neither caption nor children. A popup
// carries id 0 as well, so the id alone does not tell the two apart.
Item Separator()
{
    return Item{};
}

// Makes an entry that opens a submenu. It carries id 0 because it stands for no command itself.
// The children are taken by value and moved into the item, so popups can be nested in one
// expression, as the language submenu is.
Item Popup(const char* text, std::vector<Item> items)
{
    return Item{QString::fromUtf8(text), 0, std::move(items), false};
}

// Fills the string table with source texts, mostly Indonesian, each marked for translation under
// the context "Resources". A changed text here is a new source string to the translation files, so
// its old translations no longer match until they are updated too.
void RegisterStrings(ResourceTable& r)
{
    // One string holding seven fields split by newlines, in MFC's document-template order: window
    // title, document name, new-document name, filter name, extension, registry type id and
    // registry type name. The second field is empty on purpose; its newline must stay, or the
    // filter and the ".vln" extension would each move up one place. A translation has to keep all
    // six newlines for the same reason.
    r.AddString(IDR_MAINFRAME, QStringLiteral(QT_TRANSLATE_NOOP(
                                   "Resources", "velun\n\nVelun\nVelun Files (*.vln)\n.vln\n"
                                                "Velun.Document\nVelun Document")));
    r.AddString(AFX_IDS_APP_TITLE, QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Velun")));
    // A single space rather than a sentence, so the idle message shows as blank. It has nothing to
    // translate, so it is not marked for translation like its neighbours.
    r.AddString(AFX_IDS_IDLEMESSAGE, QStringLiteral(" "));
    // This and the next five strings are prompts for actions on the window itself: resize, move,
    // minimize, maximize, restore to normal size and open the task list. They have no tooltip
    // part.
    r.AddString(61184, QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Ubah ukuran jendela")));
    r.AddString(61185, QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Ubah posisi jendela")));
    r.AddString(61186, QStringLiteral(QT_TRANSLATE_NOOP("Resources",
                                                        "Kecilkan jendela menjadi sebuah ikon")));
    r.AddString(61187, QStringLiteral(
                           QT_TRANSLATE_NOOP("Resources", "Besarkan jendela sebesar-besarnya")));
    r.AddString(61202, QStringLiteral(QT_TRANSLATE_NOOP("Resources",
                                                        "Mengembalikan window ke ukuran normal")));
    r.AddString(61203, QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Aktifkan Task List")));
    // The prompt and tooltip for leaving print preview, in the same two-part form as the table
    // below.
    r.AddString(61445, QStringLiteral(QT_TRANSLATE_NOOP(
                           "Resources", "Keluar dari pratilik cetak\nKeluar Pratilik")));

    // A command's prompt, then its tooltip.
    const struct {
        // The id is the key that ties a prompt to its command. The menus, accelerators and toolbar
        // below refer to the same ids, so a command added there needs a row here to have a prompt.
        UINT id;
        // Prompt and tooltip share one literal, split at the newline: "Buat dokumen baru\nBaru"
        // gives the prompt "Buat dokumen baru" and the tooltip "Baru". Rows without a newline,
        // such as the toolbar and status bar toggles, have a prompt only. Some tooltips also name
        // their shortcut, for example "(F10)", and must be changed along with the key in
        // RegisterKeys.
        const char* text;
    } prompts[] = {
        {ID_FILE_NEW, QT_TRANSLATE_NOOP("Resources", "Buat dokumen baru\nBaru")},
        {ID_FILE_OPEN, QT_TRANSLATE_NOOP("Resources", "Buka dokumen\nBuka")},
        {ID_FILE_SAVE, QT_TRANSLATE_NOOP("Resources", "Simpan dokumen\nSimpan")},
        {ID_FILE_SAVE_AS,
         QT_TRANSLATE_NOOP("Resources", "Simpan dokumen dengan nama baru\nSimpan Sebagai")},
        {ID_FILE_PRINT, QT_TRANSLATE_NOOP("Resources", "Cetak dokumen\nCetak")},
        {ID_FILE_PRINT_PREVIEW,
         QT_TRANSLATE_NOOP("Resources", "Menilik hasil cetak\nPratilik Cetak")},
        {ID_FILE_PRINT_SETUP,
         QT_TRANSLATE_NOOP("Resources", "Mengubah aturan pencetakaan\nSetup Cetak")},
        {ID_APP_EXIT, QT_TRANSLATE_NOOP("Resources", "Keluar dari aplikasi\nKeluar")},
        {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Resources", "Batalkan perubahan terakhir\nBatalkan")},
        {ID_EDIT_REDO, QT_TRANSLATE_NOOP("Resources", "Ulangi perubahan yang dibatalkan\nUlangi")},
        {ID_ADD_ROUTER, QT_TRANSLATE_NOOP("Resources", "Tambahkan router baru\nTambah Router")},
        {ID_ADD_LINK,
         QT_TRANSLATE_NOOP("Resources", "Tambahkan link antara dua router\nTambahkan Link")},
        {ID_DELETE, QT_TRANSLATE_NOOP("Resources", "Hapus objek ini\nHapus")},
        {ID_PROPERTIES, QT_TRANSLATE_NOOP("Resources", "Properti objek ini\nProperti")},
        {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Resources", "Tampilkan/Sembunyikan bar kakas")},
        {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Resources", "Tampilkan/Sembunyikan bar status")},
        {ID_ROUTE,
         QT_TRANSLATE_NOOP("Resources",
                           "Rutekan sebuah paket dari router yang satu ke yang lain\nRute!!!")},
        {ID_HELP, QT_TRANSLATE_NOOP("Resources", "Tampilkan/Sembunyikan panel bantuan\nBantuan")},
        {ID_FILE_EXPORT_IMAGE,
         QT_TRANSLATE_NOOP(
             "Resources",
             "Simpan gambar seluruh jaringan sebagai berkas PNG, SVG atau PDF\nEkspor Gambar")},
        {ID_ZOOM_IN, QT_TRANSLATE_NOOP("Resources", "Perbesar tampilan jaringan\nPerbesar")},
        {ID_ZOOM_OUT, QT_TRANSLATE_NOOP("Resources", "Perkecil tampilan jaringan\nPerkecil")},
        {ID_ZOOM_ACTUAL,
         QT_TRANSLATE_NOOP("Resources",
                           "Tampilkan jaringan dalam ukuran aslinya (100 %)\nUkuran Asli")},
        {ID_ZOOM_FIT,
         QT_TRANSLATE_NOOP("Resources",
                           "Tampilkan seluruh jaringan di dalam jendela\nSeluruh Jaringan")},
        {ID_VIEW_ROUTER_NAMES,
         QT_TRANSLATE_NOOP("Resources",
                           "Tampilkan/Sembunyikan nama di bawah setiap router\nNama Router")},
        {ID_LANGUAGE_DEFAULT,
         QT_TRANSLATE_NOOP("Resources", "Tampilkan semua teks seperti aslinya\nBawaan")},
        {ID_LANGUAGE_INDONESIAN,
         QT_TRANSLATE_NOOP("Resources", "Tampilkan semua teks dalam bahasa Indonesia\nIndonesia")},
        {ID_LANGUAGE_ENGLISH,
         QT_TRANSLATE_NOOP("Resources", "Tampilkan semua teks dalam bahasa Inggris\nEnglish")},
        {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Resources", "Tampilkan informasi program\nTentang")},
        {ID_TOGGLE_DOWN,
         QT_TRANSLATE_NOOP("Resources", "Putuskan atau sambungkan kembali router atau link terpilih "
                                     "tanpa menghapusnya\nPutuskan/Sambungkan")},
        {ID_TOGGLE_DOWN_CONTEXT,
         QT_TRANSLATE_NOOP("Resources", "Putuskan atau sambungkan kembali router atau link ini "
                                     "tanpa menghapusnya")},
        {ID_BRING_ALL_UP, QT_TRANSLATE_NOOP("Resources", "Sambungkan kembali semua router dan link "
                                                      "yang diputuskan\nSambungkan Semua")},
        {ID_VIEW_ROUTING_TABLE,
         QT_TRANSLATE_NOOP("Resources", "Tampilkan/Sembunyikan tabel routing router terpilih\n"
                                     "Tabel Routing")},
        {ID_STEP_MODE, QT_TRANSLATE_NOOP("Resources", "Ikuti algoritma Dijkstra langkah demi "
                                                   "langkah dari satu router\nLangkah Dijkstra")},
        {ID_STEP_NEXT,
         QT_TRANSLATE_NOOP("Resources", "Tetapkan router berikutnya\nLangkah berikutnya (F10)")},
        {ID_STEP_PREVIOUS,
         QT_TRANSLATE_NOOP("Resources", "Kembali satu langkah\nLangkah sebelumnya (Shift+F10)")},
        {ID_STEP_RUN, QT_TRANSLATE_NOOP("Resources", "Jalankan langkah-langkah dengan kecepatan "
                                                  "yang dipilih, atau jeda\nJalan/Jeda (F5)")},
        {ID_STEP_TO_END, QT_TRANSLATE_NOOP("Resources", "Jalankan sampai semua router yang "
                                                     "tercapai sudah tetap\nSampai akhir "
                                                     "(Ctrl+F10)")},
        {ID_STEP_COPY, QT_TRANSLATE_NOOP("Resources", "Salin langkah-langkah sejauh ini sebagai "
                                                   "teks\nSalin Langkah (Ctrl+Shift+C)")},
        {ID_ANIMATION_PAUSE,
         QT_TRANSLATE_NOOP("Resources", "Hentikan atau lanjutkan paket yang bergerak\nJeda Animasi")},
        {ID_ANIMATION_FASTER,
         QT_TRANSLATE_NOOP("Resources", "Gerakkan paket dua kali lebih cepat\nLebih Cepat")},
        {ID_ANIMATION_SLOWER,
         QT_TRANSLATE_NOOP("Resources", "Gerakkan paket dua kali lebih lambat\nLebih Lambat")},
        {ID_VIEW_LINK_WEIGHTS,
         QT_TRANSLATE_NOOP("Resources", "Tampilkan/Sembunyikan jarak dan kecepatan setiap "
                                     "link\nBobot Link")},
        {ID_VIEW_LINK_WEIGHT_NUMBERS,
         QT_TRANSLATE_NOOP("Resources", "Tampilkan bobot setiap link sebagai satu angka (jarak "
                                     "dibagi kecepatan)\nBobot sebagai Angka")},
        {ID_FILE_IMPORT_NETWORK,
         QT_TRANSLATE_NOOP("Resources", "Buka jaringan dari berkas JSON, GraphML atau GML sebagai "
                                     "dokumen baru\nImpor Jaringan")},
        {ID_FILE_EXPORT_NETWORK,
         QT_TRANSLATE_NOOP("Resources", "Simpan jaringan sebagai berkas JSON, CSV, DOT atau "
                                     "GraphML\nEkspor Jaringan")},
        {ID_VIEW_AUTO_LAYOUT,
         QT_TRANSLATE_NOOP("Resources", "Tata letak semua router secara otomatis\nTata Letak "
                                     "Otomatis")},
    };
    // The rows are plain char literals, so they are decoded as UTF-8 here at run time;
    // QStringLiteral cannot be used because it needs the literal itself, not a pointer to it.
    for (const auto& p : prompts)
        r.AddString(p.id, QString::fromUtf8(p.text));
    // Gives each slot of the recent-files range the same prompt, since the file behind a slot is
    // not known at this point. ID_FILE_MRU_LAST is itself a valid slot, hence the inclusive bound.
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; ++id)
        r.AddString(id, QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Buka dokumen ini")));
}

// Builds the main menu and the canvas context menus as nested values. In a caption, "&" marks the
// mnemonic letter, and the text after a tab is only the shortcut as displayed; the key itself is
// bound in RegisterKeys. Changing a shortcut therefore means editing both places, or the menu will
// advertise a key that does something else.
void RegisterMenus(ResourceTable& r)
{
    // A placeholder for the recent-files list, carrying the first id of that range. It is built
    // apart from the menu because Command returns an enabled entry.
    Item recent = Command(QT_TRANSLATE_NOOP("Resources", "Arsip Terkini"), ID_FILE_MRU_FILE1);
    // Grayed before it is copied into the menu below, so the entry cannot be chosen while it
    // stands for no file. Setting it after AddMenu would change only this local copy.
    recent.grayed = true;
    // The outer braces make the MenuResource and the inner ones its list of top-level popups. The
    // nesting mirrors the menu: popups appear in the order listed, and the language choices sit
    // one level deeper inside the view menu.
    r.AddMenu(
        IDR_MAINFRAME,
        MenuResource{{
            Popup(
                QT_TRANSLATE_NOOP("Resources", "&Arsip"),
                {Command(QT_TRANSLATE_NOOP("Resources", "&Baru\tCtrl+N"), ID_FILE_NEW),
                 Command(QT_TRANSLATE_NOOP("Resources", "Buka...\tCtrl+&O"), ID_FILE_OPEN),
                 Command(QT_TRANSLATE_NOOP("Resources", "&Simpan\tCtrl+S"), ID_FILE_SAVE),
                 Command(QT_TRANSLATE_NOOP("Resources", "Simpan Sebag&ai..."), ID_FILE_SAVE_AS),
                 Command(QT_TRANSLATE_NOOP("Resources", "Ekspor Gambar..."), ID_FILE_EXPORT_IMAGE),
                 Command(QT_TRANSLATE_NOOP("Resources", "Impor Jaringan..."),
                         ID_FILE_IMPORT_NETWORK),
                 Command(QT_TRANSLATE_NOOP("Resources", "Ekspor Jaringan..."),
                         ID_FILE_EXPORT_NETWORK),
                 Separator(),
                 Command(QT_TRANSLATE_NOOP("Resources", "Cetak...\tCtrl+&P"), ID_FILE_PRINT),
                 Command(QT_TRANSLATE_NOOP("Resources", "Pratilik Cetak"), ID_FILE_PRINT_PREVIEW),
                 Command(QT_TRANSLATE_NOOP("Resources", "Setup Cetak..."), ID_FILE_PRINT_SETUP),
                 Separator(), recent, Separator(),
                 Command(QT_TRANSLATE_NOOP("Resources", "Keluar/E&xit"), ID_APP_EXIT)}),
            Popup(QT_TRANSLATE_NOOP("Resources", "&Edit"),
                  {Command(QT_TRANSLATE_NOOP("Resources", "&Batalkan\tCtrl+Z"), ID_EDIT_UNDO),
                   Command(QT_TRANSLATE_NOOP("Resources", "&Ulangi\tCtrl+Y"), ID_EDIT_REDO),
                   Separator(),
                   Command(QT_TRANSLATE_NOOP("Resources", "Tambahkan &Router\tCtrl+R"),
                           ID_ADD_ROUTER),
                   Command(QT_TRANSLATE_NOOP("Resources", "Tambahkan &Link\tCtrl+L"), ID_ADD_LINK),
                   Separator(), Command(QT_TRANSLATE_NOOP("Resources", "Hapus\tDel"), ID_DELETE),
                   Separator(),
                   Command(QT_TRANSLATE_NOOP("Resources", "Putuskan/Sambungkan\tCtrl+K"),
                           ID_TOGGLE_DOWN),
                   Command(QT_TRANSLATE_NOOP("Resources", "Sambungkan Semua"), ID_BRING_ALL_UP),
                   Separator(),
                   Command(QT_TRANSLATE_NOOP("Resources", "&Properti\tCtrl+Q"), ID_PROPERTIES)}),
            Popup(
                QT_TRANSLATE_NOOP("Resources", "&Tampilan"),
                {Command(QT_TRANSLATE_NOOP("Resources", "Bar &Kakas"), ID_VIEW_TOOLBAR),
                 Command(QT_TRANSLATE_NOOP("Resources", "Bar &Status"), ID_VIEW_STATUS_BAR),
                 Separator(),
                 Command(QT_TRANSLATE_NOOP("Resources", "Perbesar\tCtrl++"), ID_ZOOM_IN),
                 Command(QT_TRANSLATE_NOOP("Resources", "Perkecil\tCtrl+-"), ID_ZOOM_OUT),
                 Command(QT_TRANSLATE_NOOP("Resources", "Ukuran Asli\tCtrl+0"), ID_ZOOM_ACTUAL),
                 Command(QT_TRANSLATE_NOOP("Resources", "Seluruh Jaringan\tCtrl+Shift+H"),
                         ID_ZOOM_FIT),
                 Separator(),
                 Command(QT_TRANSLATE_NOOP("Resources", "Nama Router"), ID_VIEW_ROUTER_NAMES),
                 Command(QT_TRANSLATE_NOOP("Resources", "Tabel Routing\tCtrl+T"),
                         ID_VIEW_ROUTING_TABLE),
                 Command(QT_TRANSLATE_NOOP("Resources", "Bobot Link"), ID_VIEW_LINK_WEIGHTS),
                 Command(QT_TRANSLATE_NOOP("Resources", "Bobot sebagai Angka"),
                         ID_VIEW_LINK_WEIGHT_NUMBERS),
                 Command(QT_TRANSLATE_NOOP("Resources", "Tata Letak Otomatis"),
                         ID_VIEW_AUTO_LAYOUT),
                 Separator(),
                 Popup(
                     QT_TRANSLATE_NOOP("Resources", "Bahasa"),
                     {Command(QT_TRANSLATE_NOOP("Resources", "Bawaan"), ID_LANGUAGE_DEFAULT),
                      Command(QT_TRANSLATE_NOOP("Resources", "Indonesia"), ID_LANGUAGE_INDONESIAN),
                      Command(QT_TRANSLATE_NOOP("Resources", "English"), ID_LANGUAGE_ENGLISH)})}),
            Popup(QT_TRANSLATE_NOOP("Resources", "Pe&rutean"),
                  {Command(QT_TRANSLATE_NOOP("Resources", "&Rute!"), ID_ROUTE), Separator(),
                   Command(QT_TRANSLATE_NOOP("Resources", "Jeda Animasi\tSpace"),
                           ID_ANIMATION_PAUSE),
                   Command(QT_TRANSLATE_NOOP("Resources", "Lebih Cepat\tCtrl+]"),
                           ID_ANIMATION_FASTER),
                   Command(QT_TRANSLATE_NOOP("Resources", "Lebih Lambat\tCtrl+["),
                           ID_ANIMATION_SLOWER),
                   Separator(),
                   Command(QT_TRANSLATE_NOOP("Resources", "Langkah Dijkstra\tCtrl+D"),
                           ID_STEP_MODE),
                   Command(QT_TRANSLATE_NOOP("Resources", "Langkah Berikutnya\tF10"),
                           ID_STEP_NEXT),
                   Command(QT_TRANSLATE_NOOP("Resources", "Langkah Sebelumnya\tShift+F10"),
                           ID_STEP_PREVIOUS),
                   Command(QT_TRANSLATE_NOOP("Resources", "Jalan/Jeda Langkah\tF5"),
                           ID_STEP_RUN),
                   Command(QT_TRANSLATE_NOOP("Resources", "Sampai Akhir\tCtrl+F10"),
                           ID_STEP_TO_END),
                   Command(QT_TRANSLATE_NOOP("Resources", "Salin Langkah\tCtrl+Shift+C"),
                           ID_STEP_COPY)}),
            Popup(QT_TRANSLATE_NOOP("Resources", "&Bantuan"),
                  {Command(QT_TRANSLATE_NOOP("Resources", "Panel Bantuan\tF1"), ID_HELP),
                   Command(QT_TRANSLATE_NOOP("Resources", "Tentang Velun..."), ID_APP_ABOUT)}),
        }});
    // Three popups under one id: the first for adding to the canvas, the second for a router, the
    // third for a link. Their captions are the same single space, so position is what
    // distinguishes them, and they must not be reordered. Router and link share ID_DELETE,
    // ID_TOGGLE_DOWN_CONTEXT and ID_PROPERTIES, so the id does not say which kind of object was
    // meant. The toggle has its own id here, with a prompt about "this" object rather than the
    // selected one.
    r.AddMenu(
        IDR_CONTEXT_MENU,
        MenuResource{{
            Popup(QT_TRANSLATE_NOOP("Resources", " "),
                  {Command(QT_TRANSLATE_NOOP("Resources", "Add &Router\tCtrl+R"), ID_ADD_ROUTER),
                   Command(QT_TRANSLATE_NOOP("Resources", "Add &Link\tCtrl+L"), ID_ADD_LINK)}),
            Popup(QT_TRANSLATE_NOOP("Resources", " "),
                  {Command(QT_TRANSLATE_NOOP("Resources", "Delete Router\tDel"), ID_DELETE),
                   Command(QT_TRANSLATE_NOOP("Resources", "Take Down"), ID_TOGGLE_DOWN_CONTEXT),
                   Separator(),
                   Command(QT_TRANSLATE_NOOP("Resources", "Properties"), ID_PROPERTIES)}),
            Popup(QT_TRANSLATE_NOOP("Resources", " "),
                  {Command(QT_TRANSLATE_NOOP("Resources", "Delete Link\tDel"), ID_DELETE),
                   Command(QT_TRANSLATE_NOOP("Resources", "Take Down"), ID_TOGGLE_DOWN_CONTEXT),
                   Separator(),
                   Command(QT_TRANSLATE_NOOP("Resources", "Properties"), ID_PROPERTIES)}),
        }});
}

// Binds keys and toolbar buttons to the same command ids that the menus use, so a command can be
// reached by several routes under one id. Both are registered under IDR_MAINFRAME, like the main
// menu they belong with.
void RegisterKeys(ResourceTable& r)
{
    // The modifiers and the key are joined with "|" into one chord. Passed as separate arguments,
    // they would instead describe several strokes pressed one after another.
    const QKeySequence shiftUndo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    // Two commands have a second key. Redo answers to Ctrl+Y and Ctrl+Shift+Z. Zoom in answers to
    // Ctrl+Plus and Ctrl+Equal, because on many keyboards the plus sign is the shifted "=" key and
    // would otherwise need Shift. Escape is bound to ID_CANCEL_MODE, which has no entry in the
    // menus or the toolbar, so this row is its one binding here. Delete, Space and the function
    // keys are bound without a modifier.
    r.AddAccelerators(IDR_MAINFRAME,
                      {
                          {QKeySequence(Qt::CTRL | Qt::Key_L), ID_ADD_LINK},
                          {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
                          {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
                          {QKeySequence(Qt::CTRL | Qt::Key_P), ID_FILE_PRINT},
                          {QKeySequence(Qt::CTRL | Qt::Key_Q), ID_PROPERTIES},
                          {QKeySequence(Qt::CTRL | Qt::Key_R), ID_ADD_ROUTER},
                          {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
                          {QKeySequence(Qt::CTRL | Qt::Key_Y), ID_EDIT_REDO},
                          {QKeySequence(Qt::CTRL | Qt::Key_Z), ID_EDIT_UNDO},
                          {shiftUndo, ID_EDIT_REDO},
                          {QKeySequence(Qt::Key_Delete), ID_DELETE},
                          {QKeySequence(Qt::Key_Escape), ID_CANCEL_MODE},
                          {QKeySequence(Qt::Key_F1), ID_HELP},
                          {QKeySequence(Qt::CTRL | Qt::Key_Plus), ID_ZOOM_IN},
                          {QKeySequence(Qt::CTRL | Qt::Key_Equal), ID_ZOOM_IN},
                          {QKeySequence(Qt::CTRL | Qt::Key_Minus), ID_ZOOM_OUT},
                          {QKeySequence(Qt::CTRL | Qt::Key_0), ID_ZOOM_ACTUAL},
                          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H), ID_ZOOM_FIT},
                          {QKeySequence(Qt::CTRL | Qt::Key_K), ID_TOGGLE_DOWN},
                          {QKeySequence(Qt::CTRL | Qt::Key_T), ID_VIEW_ROUTING_TABLE},
                          {QKeySequence(Qt::CTRL | Qt::Key_D), ID_STEP_MODE},
                          {QKeySequence(Qt::Key_F10), ID_STEP_NEXT},
                          {QKeySequence(Qt::SHIFT | Qt::Key_F10), ID_STEP_PREVIOUS},
                          {QKeySequence(Qt::Key_F5), ID_STEP_RUN},
                          {QKeySequence(Qt::CTRL | Qt::Key_F10), ID_STEP_TO_END},
                          {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), ID_STEP_COPY},
                          {QKeySequence(Qt::Key_Space), ID_ANIMATION_PAUSE},
                          {QKeySequence(Qt::CTRL | Qt::Key_BracketRight), ID_ANIMATION_FASTER},
                          {QKeySequence(Qt::CTRL | Qt::Key_BracketLeft), ID_ANIMATION_SLOWER},
                      });
    // The toolbar takes its pictures from IDB_TOOLBAR in cells of 24 by 24. The list holds eight
    // commands in display order; the four zeros among them are gaps between groups, which works
    // because 0 is not the id of a command.
    r.AddToolbar(IDR_MAINFRAME,
                 ToolbarResource{IDB_TOOLBAR,
                                 24,
                                 24,
                                 {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT, 0,
                                  ID_ADD_ROUTER, ID_ADD_LINK, 0, ID_ROUTE, 0, ID_HELP}});
}

// Walks the table of embedded pictures and files each entry under its kind. The kinds need
// separate registrations because ids repeat between them: IDB_TOOLBAR and IDR_MAINFRAME are both
// 128, one a bitmap and the other an icon.
void RegisterPictures(ResourceTable& r)
{
    for (const velun::ResourceEntry& entry : velun::resourceTable()) {
        // Decoded as Latin-1, one byte to one character, so a path in the table should keep to
        // plain ASCII; a UTF-8 name with other letters would come out wrong.
        const QString path = QString::fromLatin1(entry.path);
        // There is no default branch, so an entry of a kind not handled here is passed over
        // without a message. A new kind needs its own case before its pictures can be found.
        switch (entry.kind) {
        case velun::ResourceKind::Bitmap:
            r.AddBitmap(static_cast<UINT>(entry.id), path);
            break;
        case velun::ResourceKind::Cursor:
            // A cursor also needs its hot spot, the point within the picture that counts as the
            // mouse position. The picking cursors depend on it to hit the router the user points
            // at.
            r.AddCursor(static_cast<UINT>(entry.id), path,
                        QPoint(entry.hotSpot.x, entry.hotSpot.y));
            break;
        case velun::ResourceKind::Icon:
            r.AddIcon(static_cast<UINT>(entry.id), path);
            break;
        }
    }
}

// Describes a static label. The id -1 marks a control that the dialog's code does not look up, so
// many labels can share it. Position and size are in dialog units, like the other rectangles in
// these templates, and the text may contain newlines to fix its line breaks.
ControlTemplate Text(const char* text, int x, int y, int w, int h, unsigned style = 0)
{
    return {-1, ControlKind::Static, QString::fromUtf8(text), QRect(x, y, w, h), style};
}

// Describes a static picture by its top-left corner and bitmap id. Width and height are left at 0,
// so the template itself states no size for it.
ControlTemplate Picture(UINT bitmap, int x, int y)
{
    return {-1, ControlKind::Picture, QString(), QRect(x, y, 0, 0), 0, bitmap};
}

// The help panel's title: caption in white on blue across the panel's top.
QWidget* CreateHelpTitle(QWidget* parent)
{
    // Kept in a variable because the untranslated text is needed twice: as the key for the
    // translation and as the property stored on the label.
    const QString caption = QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Panel Bantuan"));
    // The parent takes ownership of the label in the usual Qt way, so the caller must not delete
    // it separately.
    auto* title = new QLabel(ResourceTable::Translate(caption), parent);
    // Stores the source text with the label. Once translated, the visible text no longer tells
    // which source string it came from, so a later change of language needs this copy to translate
    // from.
    title->setProperty(kSourceTextProperty, caption);
    // This is a copy of the label's palette; the colours take effect when it is set back below.
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 192));
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    // Without this a child label leaves its background to the parent, and the blue set in the
    // palette would not be painted behind the white caption.
    title->setAutoFillBackground(true);
    QFont font = DialogUnits::DialogFont();
    // The size is fractional, hence the floating-point setter. At 96 dots per inch, 8.25 points is
    // 8.25 * 96 / 72 = 11 pixels.
    font.setPointSizeF(8.25);
    title->setFont(font);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return title;
}

// An icon drawn as large as its cell allows, whole and undistorted.
class FittedIcon : public QLabel {
public:
    // Sets no pixmap yet, because the size of the cell is not known here; the first resize event
    // draws the icon.
    FittedIcon(QIcon icon, QWidget* parent) : QLabel(parent), m_icon(std::move(icon)) {}

protected:
    // Renders the icon afresh for each new size, so its sharpness does not suffer from repeated
    // scaling of an earlier pixmap.
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // The shorter edge gives the largest square that fits: a cell of 40 by 36 pixels yields a
        // side of 36, leaving 4 pixels of width unused instead of stretching the icon.
        const int side = std::min(width(), height());
        // The side is in logical pixels. Passing the device pixel ratio lets a 36-pixel icon be
        // rendered at up to 72 physical pixels on a display with a ratio of 2, instead of being
        // blurred by enlargement.
        setPixmap(m_icon.pixmap(QSize(side, side), devicePixelRatioF()));
    }

private:
    // Holds the icon rather than a finished pixmap, since resizeEvent needs the source again at
    // every size.
    QIcon m_icon;
};

// Describes each dialog as data: caption, width, height and a list of controls. The templates go
// into their own registry, not the ResourceTable, which is why no table is passed in. No widgets
// are created here; custom controls supply a function that makes the widget when it is given a
// parent.
void RegisterDialogs()
{
    DialogTemplates& d = DialogTemplates::Instance();

    // The about box. Its icon is a custom control because it must fit a cell of 21 by 20 dialog
    // units, which is not quite square and whose size in pixels depends on the dialog font.
    d.Add(
        IDD_ABOUTBOX,
        DialogTemplate{QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Tentang Velun")),
                       293,
                       79,
                       {{-1, ControlKind::Custom, QString(), QRect(11, 17, 21, 20), 0, 0,
                         [](QWidget* parent) {
                             // Runs when the dialog is built, not during registration, so the icon
                             // path is looked up at that moment. The new widget belongs to the
                             // parent passed in.
                             return new FittedIcon(
                                 QIcon(ResourceTable::Instance().IconPath(IDR_MAINFRAME)), parent);
                         }},
                        Text(QT_TRANSLATE_NOOP("Resources", "Velun Versi 1.0"), 40, 10, 180, 8,
                             SS_LEFTNOWORDWRAP),
                        Text(QT_TRANSLATE_NOOP(
                                 "Resources",
                                 "Editor dan simulator jaringan perutean paket: tempatkan router, "
                                 "hubungkan dengan link,\ndan lihat rute yang dipilih tabel "
                                 "perutean jalur terpendek."),
                             40, 25, 190, 24),
                        Text(QT_TRANSLATE_NOOP(
                                 "Resources",
                                 "Rute dihitung dengan algoritma Dijkstra atas bobot jarak dibagi "
                                 "kecepatan."),
                             40, 52, 190, 20),
                        {IDOK, ControlKind::DefPushButton,
                         QStringLiteral(QT_TRANSLATE_NOOP("Resources", "OK")),
                         QRect(236, 7, 50, 14), WS_TABSTOP | WS_GROUP}}});

    // The help panel has no caption of its own; its title is a custom control across the full
    // width of 159 units. Below it, each topic pairs a picture at the left with text starting at x
    // = 22. The line breaks and the leading spaces of continuation lines are part of the texts,
    // and a translation needs its own to suit the width of 126. The texts quote menu names, Ctrl+R
    // and Ctrl+L, so they must follow changes in RegisterMenus and RegisterKeys.
    d.Add(
        IDD_HELP_PANEL,
        DialogTemplate{
            QString(),
            159,
            237,
            {{IDC_HELP_TITLE, ControlKind::Custom, QString(), QRect(0, 0, 159, 8), 0, 0,
              CreateHelpTitle},
             Picture(IDB_HELP_ADD_ROUTER, 3, 18),
             Text(QT_TRANSLATE_NOOP(
                      "Resources",
                      "Menambah Router:\n1. Pilih menu Edit->Tambahkan Router,\n    atau tekan "
                      "Ctrl+R\n2. Klik pada sembarang tempat kosong."),
                  22, 18, 126, 34),
             Picture(IDB_HELP_ADD_LINK, 4, 63),
             Text(QT_TRANSLATE_NOOP(
                      "Resources",
                      "Menambah Link:\n1. Pilih menu Edit->Tambahkan Link,\n    atau tekan "
                      "Ctrl+L.\n2. Klik dua buah router untuk membuat\n    link antara dua router "
                      "tersebut."),
                  22, 63, 126, 44),
             Picture(IDB_HELP_ROUTE, 4, 118),
             Text(QT_TRANSLATE_NOOP(
                      "Resources",
                      "Perutean:\n1. Pilih menu Perutean-> Rute! atau klik\n    pada ikon di "
                      "toolbar\n2. Klik pada dua router untuk melihat\n    rute terdekat diantara "
                      "dua router\n    tersebut."),
                  22, 118, 126, 53),
             Picture(IDB_HELP_TABLE, 4, 181),
             Text(QT_TRANSLATE_NOOP(
                      "Resources",
                      "Melihat tabel perutean sebuah router:\n1. Klik dua kali router tersebut, "
                      "atau\n2. Klik kanan, pilih Properti"),
                  22, 180, 126, 34)}});

    // Both number fields share a column from x = 55 to 120, which leaves 5 units before the unit
    // label at 125. ES_NUMBER limits typing to digits, so no sign or decimal point can be typed.
    // It sets no range and allows an empty field, so those cases are left to whoever reads the
    // value.
    const auto numberEdit = [](int id, int y) {
        return ControlTemplate{id, ControlKind::Edit, QString(), QRect(55, y, 65, 13),
                               WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL};
    };
    // Builds the template shared by adding a link and editing one. Both dialogs thus have the same
    // control ids and layout, and differ in caption alone. The lambda captures numberEdit by
    // reference, so it must not outlive this function.
    const auto linkDialog = [&](const char* caption) {
        return DialogTemplate{
            QString::fromUtf8(caption),
            152,
            58,
            {numberEdit(IDC_DISTANCE, 5),
             numberEdit(IDC_SPEED, 20),
             {IDOK, ControlKind::DefPushButton,
              QStringLiteral(QT_TRANSLATE_NOOP("Resources", "OK")), QRect(95, 38, 50, 14),
              WS_TABSTOP},
             {IDCANCEL, ControlKind::PushButton,
              QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Batal")), QRect(40, 38, 50, 14),
              WS_TABSTOP},
             Text(QT_TRANSLATE_NOOP("Resources", "km"), 125, 5, 10, 10, WS_GROUP),
             Text(QT_TRANSLATE_NOOP("Resources", "kbps"), 125, 20, 20, 10, WS_GROUP),
             Text(QT_TRANSLATE_NOOP("Resources", "Jarak"), 7, 7, 45, 15, WS_GROUP),
             Text(QT_TRANSLATE_NOOP("Resources", "Kecepatan"), 7, 20, 45, 15, WS_GROUP)}};
    };
    // The caption is marked for translation here, at the call, because the translation tools need
    // to see a literal; inside the lambda it is just a pointer.
    d.Add(IDD_ADD_LINK, linkDialog(QT_TRANSLATE_NOOP("Resources", "Tambahkan Link")));
    d.Add(IDD_LINK_PROPERTIES, linkDialog(QT_TRANSLATE_NOOP("Resources", "Properti Link")));

    // The name field is disabled, so a router's name can be read here but not edited, and OK is
    // the only button because there is nothing to cancel. The route table is a custom control made
    // by CListViewActiveX. The name field and the table both end at x = 204 (58 + 146 and 7 +
    // 197); keep the two in step when changing either.
    d.Add(IDD_ROUTER_PROPERTIES,
          DialogTemplate{
              QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Properti Router")),
              212,
              173,
              {{IDOK, ControlKind::DefPushButton,
                QStringLiteral(QT_TRANSLATE_NOOP("Resources", "OK")), QRect(153, 153, 50, 14),
                WS_TABSTOP},
               Text(QT_TRANSLATE_NOOP("Resources", "Nama router :"), 7, 9, 49, 14,
                    SS_LEFTNOWORDWRAP),
               {IDC_NAME, ControlKind::Edit, QString(), QRect(58, 10, 146, 12),
                WS_DISABLED | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL | WS_EX_STATICEDGE},
               Text(QT_TRANSLATE_NOOP("Resources", "Tabel Perutean"), 7, 24, 82, 11, WS_GROUP),
               {IDC_ROUTE_LIST, ControlKind::Custom, QString(), QRect(7, 38, 197, 108), WS_TABSTOP,
                0, CListViewActiveX::CreateControl}}});

    // Reuses IDC_NAME from the router properties, which does not clash because the two fields
    // belong to different dialogs. Here the field is enabled, and the dialog has a cancel button
    // so that adding can be abandoned.
    d.Add(IDD_ADD_ROUTER,
          DialogTemplate{QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Tambahkan Router")),
                         183,
                         49,
                         {{IDC_NAME, ControlKind::Edit, QString(), QRect(79, 9, 97, 13),
                           WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL},
                          {IDOK, ControlKind::DefPushButton,
                           QStringLiteral(QT_TRANSLATE_NOOP("Resources", "OK")),
                           QRect(125, 30, 50, 14), WS_TABSTOP},
                          Text(QT_TRANSLATE_NOOP("Resources", "Nama router :"), 7, 9, 49, 14,
                               SS_LEFTNOWORDWRAP),
                          {IDCANCEL, ControlKind::PushButton,
                           QStringLiteral(QT_TRANSLATE_NOOP("Resources", "Batal")),
                           QRect(70, 30, 50, 14), WS_TABSTOP}}});
}

} // namespace

// Fills both registries, the ResourceTable and the DialogTemplates. The strings, menus and keys do
// not depend on one another, but the steps that deal with pictures have an order to keep.
void RegisterVelunResources()
{
    // Comes before any path from the embedded resource table is registered or read back below.
    velun::initResources();
    ResourceTable& r = ResourceTable::Instance();
    RegisterStrings(r);
    RegisterMenus(r);
    RegisterKeys(r);
    RegisterPictures(r);
    // Gives the document type the application's icon by reading back the path stored under
    // IDR_MAINFRAME. It must follow RegisterPictures, which stores that path; earlier there would
    // be nothing to read.
    r.AddIcon(IDR_VELUNTYPE, r.IconPath(IDR_MAINFRAME));
    // Needs no table argument and reads no pictures yet: the templates hold bitmap ids, and the
    // about box asks for its icon path only when it is opened.
    RegisterDialogs();
}
