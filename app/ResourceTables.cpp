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

Item Command(const char* text, UINT id)
{
    return Item{QString::fromUtf8(text), id, {}, false};
}

// A command whose text goes through the translations.
Item Translated(const char* text, UINT id)
{
    return Item{QCoreApplication::translate("Menu", text), id, {}, false};
}

Item Separator()
{
    return Item{};
}

Item Popup(const char* text, std::vector<Item> items)
{
    return Item{QString::fromUtf8(text), 0, std::move(items), false};
}

void RegisterStrings(ResourceTable& r)
{
    r.AddString(IDR_MAINFRAME, QStringLiteral("velun\n\nVelun\nVelun Files (*.vln)\n.vln\n"
                                              "Velun.Document\nVelun Document"));
    r.AddString(AFX_IDS_APP_TITLE, QStringLiteral("Velun"));
    r.AddString(AFX_IDS_IDLEMESSAGE, QStringLiteral(" "));
    r.AddString(61184, QStringLiteral("Ubah ukuran jendela"));
    r.AddString(61185, QStringLiteral("Ubah posisi jendela"));
    r.AddString(61186, QStringLiteral("Kecilkan jendela menjadi sebuah ikon"));
    r.AddString(61187, QStringLiteral("Besarkan jendela sebesar-besarnya"));
    r.AddString(61202, QStringLiteral("Mengembalikan window ke ukuran normal"));
    r.AddString(61203, QStringLiteral("Aktifkan Task List"));
    r.AddString(61445, QStringLiteral("Keluar dari pratilik cetak\nKeluar Pratilik"));

    // A command's prompt, then its tooltip.
    const struct {
        UINT id;
        const char* text;
    } prompts[] = {
        {ID_FILE_NEW, "Buat dokumen baru\nBaru"},
        {ID_FILE_OPEN, "Buka dokumen\nBuka"},
        {ID_FILE_SAVE, "Simpan dokumen\nSimpan"},
        {ID_FILE_SAVE_AS, "Simpan dokumen dengan nama baru\nSimpan Sebagai"},
        {ID_FILE_PRINT, "Cetak dokumen\nCetak"},
        {ID_FILE_PRINT_PREVIEW, "Menilik hasil cetak\nPratilik Cetak"},
        {ID_FILE_PRINT_SETUP, "Mengubah aturan pencetakaan\nSetup Cetak"},
        {ID_APP_EXIT, "Keluar dari aplikasi\nKeluar"},
        {ID_EDIT_UNDO, "Batalkan perubahan terakhir\nBatalkan"},
        {ID_EDIT_REDO, "Ulangi perubahan yang dibatalkan\nUlangi"},
        {ID_ADD_ROUTER, "Tambahkan router baru\nTambah Router"},
        {ID_ADD_LINK, "Tambahkan link antara dua router\nTambahkan Link"},
        {ID_DELETE, "Hapus objek ini\nHapus"},
        {ID_PROPERTIES, "Properti objek ini\nProperti"},
        {ID_VIEW_TOOLBAR, "Tampilkan/Sembunyikan bar kakas"},
        {ID_VIEW_STATUS_BAR, "Tampilkan/Sembunyikan bar status"},
        {ID_ROUTE, "Rutekan sebuah paket dari router yang satu ke yang lain\nRute!!!"},
        {ID_HELP, "Tampilkan/Sembunyikan panel bantuan\nBantuan"},
        {ID_FILE_EXPORT_IMAGE,
         "Simpan gambar seluruh jaringan sebagai berkas PNG, SVG atau PDF\nEkspor Gambar"},
        {ID_ZOOM_IN, "Perbesar tampilan jaringan\nPerbesar"},
        {ID_ZOOM_OUT, "Perkecil tampilan jaringan\nPerkecil"},
        {ID_ZOOM_ACTUAL, "Tampilkan jaringan dalam ukuran aslinya (100 %)\nUkuran Asli"},
        {ID_ZOOM_FIT, "Tampilkan seluruh jaringan di dalam jendela\nSeluruh Jaringan"},
        {ID_VIEW_ROUTER_NAMES, "Tampilkan/Sembunyikan nama di bawah setiap router\nNama Router"},
        {ID_APP_ABOUT, "Tampilkan informasi program\nTentang"},
    };
    for (const auto& p : prompts)
        r.AddString(p.id, QString::fromUtf8(p.text));
    const struct {
        UINT id;
        const char* text;
    } translatedPrompts[] = {
        {ID_TOGGLE_DOWN,
         QT_TRANSLATE_NOOP("Prompt", "Putuskan atau sambungkan kembali router atau link terpilih "
                                     "tanpa menghapusnya\nPutuskan/Sambungkan")},
        {ID_TOGGLE_DOWN_CONTEXT,
         QT_TRANSLATE_NOOP("Prompt", "Putuskan atau sambungkan kembali router atau link ini "
                                     "tanpa menghapusnya")},
        {ID_BRING_ALL_UP, QT_TRANSLATE_NOOP("Prompt", "Sambungkan kembali semua router dan link "
                                                      "yang diputuskan\nSambungkan Semua")},
        {ID_VIEW_ROUTING_TABLE,
         QT_TRANSLATE_NOOP("Prompt", "Tampilkan/Sembunyikan tabel routing router terpilih\n"
                                     "Tabel Routing")},
        {ID_STEP_MODE, QT_TRANSLATE_NOOP("Prompt", "Ikuti algoritma Dijkstra langkah demi "
                                                   "langkah dari satu router\nLangkah Dijkstra")},
        {ID_STEP_NEXT,
         QT_TRANSLATE_NOOP("Prompt", "Tetapkan router berikutnya\nLangkah berikutnya (F10)")},
        {ID_STEP_PREVIOUS,
         QT_TRANSLATE_NOOP("Prompt", "Kembali satu langkah\nLangkah sebelumnya (Shift+F10)")},
        {ID_STEP_RUN, QT_TRANSLATE_NOOP("Prompt", "Jalankan langkah-langkah dengan kecepatan "
                                                  "yang dipilih, atau jeda\nJalan/Jeda (F5)")},
        {ID_STEP_TO_END, QT_TRANSLATE_NOOP("Prompt", "Jalankan sampai semua router yang "
                                                     "tercapai sudah tetap\nSampai akhir "
                                                     "(Ctrl+F10)")},
        {ID_STEP_COPY, QT_TRANSLATE_NOOP("Prompt", "Salin langkah-langkah sejauh ini sebagai "
                                                   "teks\nSalin Langkah (Ctrl+Shift+C)")},
        {ID_ANIMATION_PAUSE,
         QT_TRANSLATE_NOOP("Prompt", "Hentikan atau lanjutkan paket yang bergerak\nJeda Animasi")},
        {ID_ANIMATION_FASTER,
         QT_TRANSLATE_NOOP("Prompt", "Gerakkan paket dua kali lebih cepat\nLebih Cepat")},
        {ID_ANIMATION_SLOWER,
         QT_TRANSLATE_NOOP("Prompt", "Gerakkan paket dua kali lebih lambat\nLebih Lambat")},
        {ID_VIEW_LINK_WEIGHTS,
         QT_TRANSLATE_NOOP("Prompt", "Tampilkan/Sembunyikan jarak dan kecepatan setiap "
                                     "link\nBobot Link")},
        {ID_VIEW_LINK_WEIGHT_NUMBERS,
         QT_TRANSLATE_NOOP("Prompt", "Tampilkan bobot setiap link sebagai satu angka (jarak "
                                     "dibagi kecepatan)\nBobot sebagai Angka")},
        {ID_FILE_IMPORT_NETWORK,
         QT_TRANSLATE_NOOP("Prompt", "Buka jaringan dari berkas JSON, GraphML atau GML sebagai "
                                     "dokumen baru\nImpor Jaringan")},
        {ID_FILE_EXPORT_NETWORK,
         QT_TRANSLATE_NOOP("Prompt", "Simpan jaringan sebagai berkas JSON, CSV, DOT atau "
                                     "GraphML\nEkspor Jaringan")},
        {ID_VIEW_AUTO_LAYOUT,
         QT_TRANSLATE_NOOP("Prompt", "Tata letak semua router secara otomatis\nTata Letak "
                                     "Otomatis")},
    };
    for (const auto& p : translatedPrompts)
        r.AddString(p.id, QCoreApplication::translate("Prompt", p.text));
    for (UINT id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_LAST; ++id)
        r.AddString(id, QStringLiteral("Buka dokumen ini"));
}

void RegisterMenus(ResourceTable& r)
{
    Item recent = Command("Arsip Terkini", ID_FILE_MRU_FILE1);
    recent.grayed = true;
    r.AddMenu(
        IDR_MAINFRAME,
        MenuResource{{
            Popup("&Arsip", {Command("&Baru\tCtrl+N", ID_FILE_NEW),
                             Command("Buka...\tCtrl+&O", ID_FILE_OPEN),
                             Command("&Simpan\tCtrl+S", ID_FILE_SAVE),
                             Command("Simpan Sebag&ai...", ID_FILE_SAVE_AS),
                             Command("Ekspor Gambar...", ID_FILE_EXPORT_IMAGE),
                             Translated(QT_TRANSLATE_NOOP("Menu", "Impor Jaringan..."),
                                        ID_FILE_IMPORT_NETWORK),
                             Translated(QT_TRANSLATE_NOOP("Menu", "Ekspor Jaringan..."),
                                        ID_FILE_EXPORT_NETWORK),
                             Separator(),
                             Command("Cetak...\tCtrl+&P", ID_FILE_PRINT),
                             Command("Pratilik Cetak", ID_FILE_PRINT_PREVIEW),
                             Command("Setup Cetak...", ID_FILE_PRINT_SETUP), Separator(), recent,
                             Separator(), Command("Keluar/E&xit", ID_APP_EXIT)}),
            Popup("&Edit",
                  {Command("&Batalkan\tCtrl+Z", ID_EDIT_UNDO),
                   Command("&Ulangi\tCtrl+Y", ID_EDIT_REDO), Separator(),
                   Command("Tambahkan &Router\tCtrl+R", ID_ADD_ROUTER),
                   Command("Tambahkan &Link\tCtrl+L", ID_ADD_LINK), Separator(),
                   Command("Hapus\tDel", ID_DELETE), Separator(),
                   Translated(QT_TRANSLATE_NOOP("Menu", "Putuskan/Sambungkan\tCtrl+K"),
                              ID_TOGGLE_DOWN),
                   Translated(QT_TRANSLATE_NOOP("Menu", "Sambungkan Semua"), ID_BRING_ALL_UP),
                   Separator(), Command("&Properti\tCtrl+Q", ID_PROPERTIES)}),
            Popup("&Tampilan", {Command("Bar &Kakas", ID_VIEW_TOOLBAR),
                                Command("Bar &Status", ID_VIEW_STATUS_BAR), Separator(),
                                Command("Perbesar\tCtrl++", ID_ZOOM_IN),
                                Command("Perkecil\tCtrl+-", ID_ZOOM_OUT),
                                Command("Ukuran Asli\tCtrl+0", ID_ZOOM_ACTUAL),
                                Command("Seluruh Jaringan\tCtrl+Shift+H", ID_ZOOM_FIT),
                                Separator(), Command("Nama Router", ID_VIEW_ROUTER_NAMES),
                                Translated(QT_TRANSLATE_NOOP("Menu", "Tabel Routing\tCtrl+T"),
                                           ID_VIEW_ROUTING_TABLE),
                                Translated(QT_TRANSLATE_NOOP("Menu", "Bobot Link"),
                                           ID_VIEW_LINK_WEIGHTS),
                                Translated(QT_TRANSLATE_NOOP("Menu", "Bobot sebagai Angka"),
                                           ID_VIEW_LINK_WEIGHT_NUMBERS),
                                Translated(QT_TRANSLATE_NOOP("Menu", "Tata Letak Otomatis"),
                                           ID_VIEW_AUTO_LAYOUT)}),
            Popup(
                "Pe&rutean",
                {Command("&Rute!", ID_ROUTE), Separator(),
                 Translated(QT_TRANSLATE_NOOP("Menu", "Jeda Animasi\tSpace"), ID_ANIMATION_PAUSE),
                 Translated(QT_TRANSLATE_NOOP("Menu", "Lebih Cepat\tCtrl+]"), ID_ANIMATION_FASTER),
                 Translated(QT_TRANSLATE_NOOP("Menu", "Lebih Lambat\tCtrl+["),
                            ID_ANIMATION_SLOWER),
                 Separator(),
                 Translated(QT_TRANSLATE_NOOP("Menu", "Langkah Dijkstra\tCtrl+D"), ID_STEP_MODE),
                 Translated(QT_TRANSLATE_NOOP("Menu", "Langkah Berikutnya\tF10"), ID_STEP_NEXT),
                 Translated(QT_TRANSLATE_NOOP("Menu", "Langkah Sebelumnya\tShift+F10"),
                            ID_STEP_PREVIOUS),
                 Translated(QT_TRANSLATE_NOOP("Menu", "Jalan/Jeda Langkah\tF5"), ID_STEP_RUN),
                 Translated(QT_TRANSLATE_NOOP("Menu", "Sampai Akhir\tCtrl+F10"), ID_STEP_TO_END),
                 Translated(QT_TRANSLATE_NOOP("Menu", "Salin Langkah\tCtrl+Shift+C"),
                            ID_STEP_COPY)}),
            Popup("&Bantuan", {Command("Panel Bantuan\tF1", ID_HELP),
                               Command("Tentang Velun...", ID_APP_ABOUT)}),
        }});
    r.AddMenu(
        IDR_CONTEXT_MENU,
        MenuResource{{
            Popup(" ", {Command("Add &Router\tCtrl+R", ID_ADD_ROUTER),
                        Command("Add &Link\tCtrl+L", ID_ADD_LINK)}),
            Popup(" ", {Command("Delete Router\tDel", ID_DELETE),
                        Translated(QT_TRANSLATE_NOOP("Menu", "Take Down"), ID_TOGGLE_DOWN_CONTEXT),
                        Separator(), Command("Properties", ID_PROPERTIES)}),
            Popup(" ", {Command("Delete Link\tDel", ID_DELETE),
                        Translated(QT_TRANSLATE_NOOP("Menu", "Take Down"), ID_TOGGLE_DOWN_CONTEXT),
                        Separator(), Command("Properties", ID_PROPERTIES)}),
        }});
}

void RegisterKeys(ResourceTable& r)
{
    const QKeySequence shiftUndo(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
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
    r.AddToolbar(IDR_MAINFRAME,
                 ToolbarResource{IDB_TOOLBAR,
                                 24,
                                 24,
                                 {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT, 0,
                                  ID_ADD_ROUTER, ID_ADD_LINK, 0, ID_ROUTE, 0, ID_HELP}});
}

void RegisterPictures(ResourceTable& r)
{
    for (const velun::ResourceEntry& entry : velun::resourceTable()) {
        const QString path = QString::fromLatin1(entry.path);
        switch (entry.kind) {
        case velun::ResourceKind::Bitmap:
            r.AddBitmap(static_cast<UINT>(entry.id), path);
            break;
        case velun::ResourceKind::Cursor:
            r.AddCursor(static_cast<UINT>(entry.id), path,
                        QPoint(entry.hotSpot.x, entry.hotSpot.y));
            break;
        case velun::ResourceKind::Icon:
            r.AddIcon(static_cast<UINT>(entry.id), path);
            break;
        }
    }
}

ControlTemplate Text(const char* text, int x, int y, int w, int h, unsigned style = 0)
{
    return {-1, ControlKind::Static, QString::fromUtf8(text), QRect(x, y, w, h), style};
}

ControlTemplate Picture(UINT bitmap, int x, int y)
{
    return {-1, ControlKind::Picture, QString(), QRect(x, y, 0, 0), 0, bitmap};
}

// The help panel's title: caption in white on blue across the panel's top.
QWidget* CreateHelpTitle(QWidget* parent)
{
    auto* title = new QLabel(QStringLiteral("Panel Bantuan"), parent);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 192));
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    title->setAutoFillBackground(true);
    QFont font = DialogUnits::DialogFont();
    font.setPointSizeF(8.25);
    title->setFont(font);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return title;
}

// An icon drawn as large as its cell allows, whole and undistorted.
class FittedIcon : public QLabel {
public:
    FittedIcon(QIcon icon, QWidget* parent) : QLabel(parent), m_icon(std::move(icon)) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        const int side = std::min(width(), height());
        setPixmap(m_icon.pixmap(QSize(side, side), devicePixelRatioF()));
    }

private:
    QIcon m_icon;
};

void RegisterDialogs()
{
    DialogTemplates& d = DialogTemplates::Instance();

    d.Add(IDD_ABOUTBOX,
          DialogTemplate{QStringLiteral("Tentang Velun"),
                         293,
                         79,
                         {{-1, ControlKind::Custom, QString(), QRect(11, 17, 21, 20), 0, 0,
                           [](QWidget* parent) {
                               return new FittedIcon(
                                   QIcon(ResourceTable::Instance().IconPath(IDR_MAINFRAME)),
                                   parent);
                           }},
                          Text("Velun Versi 1.0", 40, 10, 180, 8, SS_LEFTNOWORDWRAP),
                          Text("Editor dan simulator jaringan perutean paket: tempatkan router, "
                               "hubungkan dengan link,\ndan lihat rute yang dipilih tabel "
                               "perutean jalur terpendek.",
                               40, 25, 190, 24),
                          Text("Rute dihitung dengan algoritma Dijkstra atas bobot jarak dibagi "
                               "kecepatan.",
                               40, 52, 190, 20),
                          {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"),
                           QRect(236, 7, 50, 14), WS_TABSTOP | WS_GROUP}}});

    d.Add(IDD_HELP_PANEL,
          DialogTemplate{
              QString(),
              159,
              237,
              {{IDC_HELP_TITLE, ControlKind::Custom, QString(), QRect(0, 0, 159, 8), 0, 0,
                CreateHelpTitle},
               Picture(IDB_HELP_ADD_ROUTER, 3, 18),
               Text("Menambah Router:\n1. Pilih menu Edit->Tambahkan Router,\n    atau tekan "
                    "Ctrl+R\n2. Klik pada sembarang tempat kosong.",
                    22, 18, 126, 34),
               Picture(IDB_HELP_ADD_LINK, 4, 63),
               Text("Menambah Link:\n1. Pilih menu Edit->Tambahkan Link,\n    atau tekan "
                    "Ctrl+L.\n2. Klik dua buah router untuk membuat\n    link antara dua router "
                    "tersebut.",
                    22, 63, 126, 44),
               Picture(IDB_HELP_ROUTE, 4, 118),
               Text("Perutean:\n1. Pilih menu Perutean-> Rute! atau klik\n    pada ikon di "
                    "toolbar\n2. Klik pada dua router untuk melihat\n    rute terdekat diantara "
                    "dua router\n    tersebut.",
                    22, 118, 126, 53),
               Picture(IDB_HELP_TABLE, 4, 181),
               Text("Melihat tabel perutean sebuah router:\n1. Klik dua kali router tersebut, "
                    "atau\n2. Klik kanan, pilih Properti",
                    22, 180, 126, 34)}});

    const auto numberEdit = [](int id, int y) {
        return ControlTemplate{id, ControlKind::Edit, QString(), QRect(55, y, 65, 13),
                               WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL};
    };
    const auto linkDialog = [&](const char* caption) {
        return DialogTemplate{QString::fromUtf8(caption),
                              152,
                              58,
                              {numberEdit(IDC_DISTANCE, 5),
                               numberEdit(IDC_SPEED, 20),
                               {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"),
                                QRect(95, 38, 50, 14), WS_TABSTOP},
                               {IDCANCEL, ControlKind::PushButton, QStringLiteral("Batal"),
                                QRect(40, 38, 50, 14), WS_TABSTOP},
                               Text("km", 125, 5, 10, 10, WS_GROUP),
                               Text("kbps", 125, 20, 20, 10, WS_GROUP),
                               Text("Jarak", 7, 7, 45, 15, WS_GROUP),
                               Text("Kecepatan", 7, 20, 45, 15, WS_GROUP)}};
    };
    d.Add(IDD_ADD_LINK, linkDialog("Tambahkan Link"));
    d.Add(IDD_LINK_PROPERTIES, linkDialog("Properti Link"));

    d.Add(
        IDD_ROUTER_PROPERTIES,
        DialogTemplate{QStringLiteral("Properti Router"),
                       212,
                       173,
                       {{IDOK, ControlKind::DefPushButton, QStringLiteral("OK"),
                         QRect(153, 153, 50, 14), WS_TABSTOP},
                        Text("Nama router :", 7, 9, 49, 14, SS_LEFTNOWORDWRAP),
                        {IDC_NAME, ControlKind::Edit, QString(), QRect(58, 10, 146, 12),
                         WS_DISABLED | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL | WS_EX_STATICEDGE},
                        Text("Tabel Perutean", 7, 24, 82, 11, WS_GROUP),
                        {IDC_ROUTE_LIST, ControlKind::Custom, QString(), QRect(7, 38, 197, 108),
                         WS_TABSTOP, 0, CListViewActiveX::CreateControl}}});

    d.Add(IDD_ADD_ROUTER,
          DialogTemplate{QStringLiteral("Tambahkan Router"),
                         183,
                         49,
                         {{IDC_NAME, ControlKind::Edit, QString(), QRect(79, 9, 97, 13),
                           WS_BORDER | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL},
                          {IDOK, ControlKind::DefPushButton, QStringLiteral("OK"),
                           QRect(125, 30, 50, 14), WS_TABSTOP},
                          Text("Nama router :", 7, 9, 49, 14, SS_LEFTNOWORDWRAP),
                          {IDCANCEL, ControlKind::PushButton, QStringLiteral("Batal"),
                           QRect(70, 30, 50, 14), WS_TABSTOP}}});
}

} // namespace

void RegisterVelunResources()
{
    velun::initResources();
    ResourceTable& r = ResourceTable::Instance();
    RegisterStrings(r);
    RegisterMenus(r);
    RegisterKeys(r);
    RegisterPictures(r);
    r.AddIcon(IDR_VELUNTYPE, r.IconPath(IDR_MAINFRAME));
    RegisterDialogs();
}
