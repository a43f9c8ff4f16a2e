<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="id">
<context>
    <name>CArchiveException</name>
    <message>
        <source>Unexpected file format.</source>
        <translation>Format berkas tidak dikenal.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Dokumen gagal dibuka.</translation>
    </message>
</context>
<context>
    <name>CDialog</name>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Masukkan bilangan bulat positif.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Masukkan bilangan bulat antara %1 dan %2.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Masukkan tidak lebih dari %1 karakter.</translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>Failed to save document.</source>
        <translation>Dokumen gagal disimpan.</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Simpan perubahan pada %1?</translation>
    </message>
    <message>
        <source>%1

Save it under another name?</source>
        <translation>%1

Simpan dengan nama lain?</translation>
    </message>
</context>
<context>
    <name>CFileException</name>
    <message>
        <source>Cannot save %1: %2.</source>
        <translation>%1 tidak dapat disimpan: %2.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>%1 tidak dapat dibuka: %2.</translation>
    </message>
    <message>
        <source>Cannot save %1: it is not a regular file.</source>
        <translation>%1 tidak dapat disimpan: bukan berkas biasa.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a regular file.</source>
        <translation>%1 tidak dapat dibuka: bukan berkas biasa.</translation>
    </message>
    <message>
        <source>Cannot save %1: the folder does not exist.</source>
        <translation>%1 tidak dapat disimpan: foldernya tidak ada.</translation>
    </message>
    <message>
        <source>Cannot open %1: the file does not exist.</source>
        <translation>%1 tidak dapat dibuka: berkasnya tidak ada.</translation>
    </message>
    <message>
        <source>Cannot save %1: permission denied.</source>
        <translation>%1 tidak dapat disimpan: izin ditolak.</translation>
    </message>
    <message>
        <source>Cannot open %1: permission denied.</source>
        <translation>%1 tidak dapat dibuka: izin ditolak.</translation>
    </message>
    <message>
        <source>Cannot save %1: it is a folder.</source>
        <translation>%1 tidak dapat disimpan: itu sebuah folder.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is a folder.</source>
        <translation>%1 tidak dapat dibuka: itu sebuah folder.</translation>
    </message>
    <message>
        <source>Cannot save %1: the disk is full.</source>
        <translation>%1 tidak dapat disimpan: disk penuh.</translation>
    </message>
    <message>
        <source>Cannot save %1: the disk is read-only.</source>
        <translation>%1 tidak dapat disimpan: disk hanya dapat dibaca.</translation>
    </message>
    <message>
        <source>Cannot save %1: the name is too long.</source>
        <translation>%1 tidak dapat disimpan: namanya terlalu panjang.</translation>
    </message>
    <message>
        <source>Cannot open %1: the name is too long.</source>
        <translation>%1 tidak dapat dibuka: namanya terlalu panjang.</translation>
    </message>
    <message>
        <source>Cannot save %1: the file is read-only.</source>
        <translation>Tidak dapat menyimpan %1: berkas hanya dapat dibaca.</translation>
    </message>
    <message>
        <source>Cannot save %1: its symbolic links go round in a circle.</source>
        <translation>Tidak dapat menyimpan %1: tautan simboliknya berputar melingkar.</translation>
    </message>
    <message>
        <source>Cannot open %1: its symbolic links go round in a circle.</source>
        <translation>Tidak dapat membuka %1: tautan simboliknya berputar melingkar.</translation>
    </message>
    <message>
        <source>The file keeps its old contents.</source>
        <translation>Berkas tetap berisi isi lamanya.</translation>
    </message>
    <message>
        <source>Its old contents are kept in %1.</source>
        <translation>Isi lamanya disimpan di %1.</translation>
    </message>
</context>
<context>
    <name>CListViewActiveX</name>
    <message>
        <source>Router Tujuan</source>
        <translation>Router Tujuan</translation>
    </message>
    <message>
        <source>Melalui Router</source>
        <translation>Melalui Router</translation>
    </message>
    <message>
        <source>Biaya</source>
        <translation>Biaya</translation>
    </message>
    <message>
        <source>Jumlah Link</source>
        <translation>Jumlah Link</translation>
    </message>
</context>
<context>
    <name>CRoutingTableBar</name>
    <message>
        <source>Tabel Routing</source>
        <translation>Tabel Routing</translation>
    </message>
    <message>
        <source>Berubah</source>
        <translation>Berubah</translation>
    </message>
    <message>
        <source>Berubah oleh pemutusan atau penyambungan terakhir</source>
        <translation>Berubah oleh pemutusan atau penyambungan terakhir</translation>
    </message>
    <message>
        <source>Tabel Routing: %1</source>
        <translation>Tabel Routing: %1</translation>
    </message>
    <message>
        <source>Menghitung tabel routing %1... Tekan Esc untuk membatalkan.</source>
        <translation>Menghitung tabel routing %1... Tekan Esc untuk membatalkan.</translation>
    </message>
</context>
<context>
    <name>CSingleDocTemplate</name>
    <message>
        <source>Failed to create empty document.</source>
        <translation>Dokumen kosong gagal dibuat.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Tanpa Judul</translation>
    </message>
</context>
<context>
    <name>CVelunDoc</name>
    <message>
        <source>Membuka %1... Tekan Esc untuk membatalkan.</source>
        <translation>Membuka %1... Tekan Esc untuk membatalkan.</translation>
    </message>
    <message>
        <source>Menyimpan %1... Tekan Esc untuk membatalkan.</source>
        <translation>Menyimpan %1... Tekan Esc untuk membatalkan.</translation>
    </message>
</context>
<context>
    <name>CVelunView</name>
    <message>
        <source>Tidak ada rute diantara dua router ini.</source>
        <translation>Tidak ada rute diantara dua router ini.</translation>
    </message>
    <message>
        <source>Klik dimana saja untuk menambahkan router.</source>
        <translation>Klik dimana saja untuk menambahkan router.</translation>
    </message>
    <message>
        <source>Klik dua router untuk menambahkan link yang menghubungkan keduanya.</source>
        <translation>Klik dua router untuk menambahkan link yang menghubungkan keduanya.</translation>
    </message>
    <message>
        <source>Klik pada dua router untuk melihat rute terdekat diantara keduanya.</source>
        <translation>Klik pada dua router untuk melihat rute terdekat diantara keduanya.</translation>
    </message>
    <message>
        <source>Hapus obyek ini?</source>
        <translation>Hapus obyek ini?</translation>
    </message>
    <message>
        <source>Konfirmasi</source>
        <translation>Konfirmasi</translation>
    </message>
    <message>
        <source>&amp;Batalkan</source>
        <translation>&amp;Batalkan</translation>
    </message>
    <message>
        <source>&amp;Batalkan %1</source>
        <translation>&amp;Batalkan %1</translation>
    </message>
    <message>
        <source>&amp;Ulangi</source>
        <translation>&amp;Ulangi</translation>
    </message>
    <message>
        <source>&amp;Ulangi %1</source>
        <translation>&amp;Ulangi %1</translation>
    </message>
    <message>
        <source>Router %1</source>
        <translation>Router %1</translation>
    </message>
    <message>
        <source>Mencari rute %1 → %2... Tekan Esc untuk membatalkan.</source>
        <translation>Mencari rute %1 → %2... Tekan Esc untuk membatalkan.</translation>
    </message>
    <message>
        <source>Menyiapkan pratilik cetak %1... Tekan Esc untuk membatalkan.</source>
        <translation>Menyiapkan pratilik cetak %1... Tekan Esc untuk membatalkan.</translation>
    </message>
    <message>
        <source>Mencetak %1... Tekan Esc untuk membatalkan.</source>
        <translation>Mencetak %1... Tekan Esc untuk membatalkan.</translation>
    </message>
</context>
<context>
    <name>CView</name>
    <message>
        <source>The document could not be printed.</source>
        <translation>Dokumen tidak dapat dicetak.</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>The printer &quot;%1&quot; is not available. The document was not printed.</source>
        <translation>Printer &quot;%1&quot; tidak tersedia. Dokumen tidak dicetak.</translation>
    </message>
    <message>
        <source>No printer is available. The document was not printed.</source>
        <translation>Tidak ada printer yang tersedia. Dokumen tidak dicetak.</translation>
    </message>
    <message>
        <source>System registry entries have been removed and the INI file (if any) was deleted.</source>
        <translation>Entri sistem telah dihapus dan berkas pengaturan (bila ada) telah dihapus.</translation>
    </message>
    <message>
        <source>Not all of the system registry entries (or INI file) were removed.</source>
        <translation>Tidak semua entri sistem (atau berkas pengaturan) berhasil dihapus.</translation>
    </message>
    <message>
        <source>%1: the settings file %2 is not a regular file; it is ignored.</source>
        <translation>%1: berkas pengaturan %2 bukan berkas biasa; berkas itu diabaikan.</translation>
    </message>
</context>
<context>
    <name>CanvasNavigator</name>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>DijkstraStepper</name>
    <message>
        <source>Klik sebuah router untuk memulai Langkah Dijkstra dari router itu.</source>
        <translation>Klik sebuah router untuk memulai Langkah Dijkstra dari router itu.</translation>
    </message>
    <message>
        <source>Langkah Dijkstra berhenti karena jaringan berubah.</source>
        <translation>Langkah Dijkstra berhenti karena jaringan berubah.</translation>
    </message>
    <message>
        <source>Langkah Dijkstra dari %1 selesai setelah %2 langkah.</source>
        <translation>Langkah Dijkstra dari %1 selesai setelah %2 langkah.</translation>
    </message>
    <message>
        <source>Langkah Dijkstra dari %1, langkah %2: F10 berikutnya, Shift+F10 kembali, F5 jalan/jeda, Esc selesai.</source>
        <translation>Langkah Dijkstra dari %1, langkah %2: F10 berikutnya, Shift+F10 kembali, F5 jalan/jeda, Esc selesai.</translation>
    </message>
</context>
<context>
    <name>EditStep</name>
    <message>
        <source>Tambahkan Router</source>
        <translation>Tambahkan Router</translation>
    </message>
    <message>
        <source>Tambahkan Link</source>
        <translation>Tambahkan Link</translation>
    </message>
    <message>
        <source>Hapus Router</source>
        <translation>Hapus Router</translation>
    </message>
    <message>
        <source>Hapus Link</source>
        <translation>Hapus Link</translation>
    </message>
    <message>
        <source>Ubah Link</source>
        <translation>Ubah Link</translation>
    </message>
    <message>
        <source>Pindahkan Router</source>
        <translation>Pindahkan Router</translation>
    </message>
</context>
<context>
    <name>ImageExport</name>
    <message>
        <source>Cannot save %1: not enough memory for the picture.</source>
        <translation>Tidak dapat menyimpan %1: memori tidak cukup untuk gambar itu.</translation>
    </message>
    <message>
        <source>Cannot save %1: the picture cannot be encoded.</source>
        <translation>Tidak dapat menyimpan %1: gambar tidak dapat dikodekan.</translation>
    </message>
    <message>
        <source>Cannot save %1: the picture cannot be drawn.</source>
        <translation>Tidak dapat menyimpan %1: gambar tidak dapat digambar.</translation>
    </message>
    <message>
        <source>Cannot save %1: the file name does not end in .png, .svg or .pdf.</source>
        <translation>Tidak dapat menyimpan %1: nama berkas tidak berakhiran .png, .svg atau .pdf.</translation>
    </message>
    <message>
        <source>Menyimpan gambar %1... Tekan Esc untuk membatalkan.</source>
        <translation>Menyimpan gambar %1... Tekan Esc untuk membatalkan.</translation>
    </message>
</context>
<context>
    <name>LinkException</name>
    <message>
        <source>Unknown Error</source>
        <translation>Kesalahan tidak dikenal</translation>
    </message>
    <message>
        <source>Link dua Router ini sudah ada</source>
        <translation>Link dua Router ini sudah ada</translation>
    </message>
    <message>
        <source>Kecepatan seharusnya lebih dari nol</source>
        <translation>Kecepatan seharusnya lebih dari nol</translation>
    </message>
    <message>
        <source>Tidak boleh ada link ke diri sendiri</source>
        <translation>Tidak boleh ada link ke diri sendiri</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Bring Up</source>
        <translation>Sambungkan</translation>
    </message>
    <message>
        <source>Take Down</source>
        <translation>Putuskan</translation>
    </message>
</context>
<context>
    <name>NetworkCommands</name>
    <message>
        <source>Jaringan (*.json *.graphml *.gml);;JSON (*.json);;GraphML (*.graphml);;GML (*.gml)</source>
        <translation>Jaringan (*.json *.graphml *.gml);;JSON (*.json);;GraphML (*.graphml);;GML (*.gml)</translation>
    </message>
    <message>
        <source>Mengimpor jaringan dari %1... Tekan Esc untuk membatalkan.</source>
        <translation>Mengimpor jaringan dari %1... Tekan Esc untuk membatalkan.</translation>
    </message>
    <message>
        <source>Jaringan tidak dapat diimpor dari %1.</source>
        <translation>Jaringan tidak dapat diimpor dari %1.</translation>
    </message>
    <message>
        <source>Jaringan diimpor dari %1.</source>
        <translation>Jaringan diimpor dari %1.</translation>
    </message>
    <message>
        <source>JSON (*.json);;CSV (*.csv);;DOT (*.dot *.gv);;GraphML (*.graphml)</source>
        <translation>JSON (*.json);;CSV (*.csv);;DOT (*.dot *.gv);;GraphML (*.graphml)</translation>
    </message>
    <message>
        <source>Jaringan hanya dapat diekspor sebagai .json, .csv, .dot, .gv atau .graphml.</source>
        <translation>Jaringan hanya dapat diekspor sebagai .json, .csv, .dot, .gv atau .graphml.</translation>
    </message>
    <message>
        <source>Jaringan tidak dapat diekspor ke %1.</source>
        <translation>Jaringan tidak dapat diekspor ke %1.</translation>
    </message>
    <message>
        <source>Menata letak jaringan... Tekan Esc untuk membatalkan.</source>
        <translation>Menata letak jaringan... Tekan Esc untuk membatalkan.</translation>
    </message>
    <message>
        <source>Tata Letak Otomatis</source>
        <translation>Tata Letak Otomatis</translation>
    </message>
</context>
<context>
    <name>NetworkImport</name>
    <message>
        <source>%1 is not a number: &quot;%2&quot;</source>
        <translation>%1 bukan angka: "%2"</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>baris %1, kolom %2</translation>
    </message>
    <message>
        <source>node %1 (%2)</source>
        <translation>node %1 (%2)</translation>
    </message>
    <message>
        <source>link %1 (%2)</source>
        <translation>link %1 (%2)</translation>
    </message>
    <message>
        <source>%1 routers and %2 links imported.</source>
        <translation>%1 router dan %2 link diimpor.</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Tidak ada yang diubah.</translation>
    </message>
    <message>
        <source>the file type is not known; networks can be imported from %1</source>
        <translation>jenis berkas tidak dikenal; jaringan dapat diimpor dari %1</translation>
    </message>
    <message>
        <source>the file&apos;s name says %1, but its content is %2</source>
        <translation>nama berkas menyebut %1, tetapi isinya %2</translation>
    </message>
    <message>
        <source>lists nested too deeply</source>
        <translation>daftar bersarang terlalu dalam</translation>
    </message>
    <message>
        <source>the text ends inside a list; &quot;]&quot; is missing</source>
        <translation>teks berakhir di dalam daftar; "]" tidak ada</translation>
    </message>
    <message>
        <source>&quot;]&quot; without a list to close</source>
        <translation>"]" tanpa daftar yang ditutup</translation>
    </message>
    <message>
        <source>a key (a letter, then letters and digits) was expected</source>
        <translation>diharapkan sebuah kunci (sebuah huruf, lalu huruf dan angka)</translation>
    </message>
    <message>
        <source>the text ends where the value of %1 was expected</source>
        <translation>teks berakhir di tempat nilai %1 diharapkan</translation>
    </message>
    <message>
        <source>the string has no closing quote</source>
        <translation>string tidak memiliki tanda kutip penutup</translation>
    </message>
    <message>
        <source>the value of %1 is not a number, a string or a list</source>
        <translation>nilai %1 bukan angka, string atau daftar</translation>
    </message>
    <message>
        <source>graphics %1 is not a number</source>
        <translation>graphics %1 bukan angka</translation>
    </message>
    <message>
        <source>no graph [ ... ] list in the text</source>
        <translation>tidak ada daftar graph [ ... ] dalam teks</translation>
    </message>
    <message>
        <source>a node or edge must be a list</source>
        <translation>node atau edge harus berupa daftar</translation>
    </message>
    <message>
        <source>the node has no id</source>
        <translation>node tidak memiliki id</translation>
    </message>
    <message>
        <source>the edge needs a source and a target</source>
        <translation>edge memerlukan source dan target</translation>
    </message>
    <message>
        <source>not GraphML: the document element is &lt;%1&gt;</source>
        <translation>bukan GraphML: elemen dokumennya &lt;%1&gt;</translation>
    </message>
    <message>
        <source>not GraphML: there is no document element</source>
        <translation>bukan GraphML: tidak ada elemen dokumen</translation>
    </message>
    <message>
        <source>a node without an id</source>
        <translation>sebuah node tanpa id</translation>
    </message>
    <message>
        <source>an edge needs a source and a target</source>
        <translation>sebuah edge memerlukan source dan target</translation>
    </message>
    <message>
        <source>the geometry&apos;s %1 is not a number</source>
        <translation>%1 geometri bukan angka</translation>
    </message>
    <message>
        <source>the id %1 is also the id of node %2</source>
        <translation>id %1 juga id node %2</translation>
    </message>
    <message>
        <source>the position has only one coordinate</source>
        <translation>posisi hanya memiliki satu koordinat</translation>
    </message>
    <message>
        <source>the drawn position has only one coordinate</source>
        <translation>posisi gambar hanya memiliki satu koordinat</translation>
    </message>
    <message>
        <source>the position has only one of latitude and longitude</source>
        <translation>posisi hanya memiliki salah satu dari lintang dan bujur</translation>
    </message>
    <message>
        <source>the position lies outside the canvas (-2147483648 to 2147483647)</source>
        <translation>posisi berada di luar kanvas (-2147483648 sampai 2147483647)</translation>
    </message>
    <message>
        <source>latitude must lie within -90 to 90 and longitude within -180 to 180</source>
        <translation>lintang harus di antara -90 dan 90 dan bujur di antara -180 dan 180</translation>
    </message>
    <message>
        <source>no node has the id %1</source>
        <translation>tidak ada node dengan id %1</translation>
    </message>
    <message>
        <source>the speed unit %1 is not one of k, M, G or T</source>
        <translation>satuan kecepatan %1 bukan salah satu dari k, M, G atau T</translation>
    </message>
    <message>
        <source>the speed must be a number above 0</source>
        <translation>kecepatan harus berupa angka di atas 0</translation>
    </message>
    <message numerus="yes">
        <source>%n router name(s) changed to fit the rules for names:</source>
        <translation>
            <numerusform>%n nama router diubah agar sesuai dengan aturan nama:</numerusform>
        </translation>
    </message>
    <message>
        <source>  %1 became %2</source>
        <translation>  %1 menjadi %2</translation>
    </message>
    <message numerus="yes">
        <source>  and %n more</source>
        <translation>
            <numerusform>  dan %n lagi</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) without a distance given the default of %1 km.</source>
        <translation>
            <numerusform>%n link tanpa jarak diberi nilai bawaan %1 km.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) without a speed given the default of %1 kbps.</source>
        <translation>
            <numerusform>%n link tanpa kecepatan diberi nilai bawaan %1 kbps.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PacketSpeed</name>
    <message>
        <source>Paket dijeda, %1</source>
        <translation>Paket dijeda, %1</translation>
    </message>
    <message>
        <source>Paket %1</source>
        <translation>Paket %1</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ya</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Tidak</translation>
    </message>
</context>
<context>
    <name>Resources</name>
    <message>
        <source>velun

Velun
Velun Files (*.vln)
.vln
Velun.Document
Velun Document</source>
        <translation>velun

Velun
Berkas Velun (*.vln)
.vln
Velun.Document
Dokumen Velun</translation>
    </message>
    <message>
        <source>Velun</source>
        <translation>Velun</translation>
    </message>
    <message>
        <source>Ubah ukuran jendela</source>
        <translation>Ubah ukuran jendela</translation>
    </message>
    <message>
        <source>Ubah posisi jendela</source>
        <translation>Ubah posisi jendela</translation>
    </message>
    <message>
        <source>Kecilkan jendela menjadi sebuah ikon</source>
        <translation>Kecilkan jendela menjadi sebuah ikon</translation>
    </message>
    <message>
        <source>Besarkan jendela sebesar-besarnya</source>
        <translation>Besarkan jendela sebesar-besarnya</translation>
    </message>
    <message>
        <source>Mengembalikan window ke ukuran normal</source>
        <translation>Mengembalikan window ke ukuran normal</translation>
    </message>
    <message>
        <source>Aktifkan Task List</source>
        <translation>Aktifkan Task List</translation>
    </message>
    <message>
        <source>Keluar dari pratilik cetak
Keluar Pratilik</source>
        <translation>Keluar dari pratilik cetak
Keluar Pratilik</translation>
    </message>
    <message>
        <source>Buat dokumen baru
Baru</source>
        <translation>Buat dokumen baru
Baru</translation>
    </message>
    <message>
        <source>Buka dokumen
Buka</source>
        <translation>Buka dokumen
Buka</translation>
    </message>
    <message>
        <source>Simpan dokumen
Simpan</source>
        <translation>Simpan dokumen
Simpan</translation>
    </message>
    <message>
        <source>Simpan dokumen dengan nama baru
Simpan Sebagai</source>
        <translation>Simpan dokumen dengan nama baru
Simpan Sebagai</translation>
    </message>
    <message>
        <source>Cetak dokumen
Cetak</source>
        <translation>Cetak dokumen
Cetak</translation>
    </message>
    <message>
        <source>Menilik hasil cetak
Pratilik Cetak</source>
        <translation>Menilik hasil cetak
Pratilik Cetak</translation>
    </message>
    <message>
        <source>Mengubah aturan pencetakaan
Setup Cetak</source>
        <translation>Mengubah aturan pencetakaan
Setup Cetak</translation>
    </message>
    <message>
        <source>Keluar dari aplikasi
Keluar</source>
        <translation>Keluar dari aplikasi
Keluar</translation>
    </message>
    <message>
        <source>Batalkan perubahan terakhir
Batalkan</source>
        <translation>Batalkan perubahan terakhir
Batalkan</translation>
    </message>
    <message>
        <source>Ulangi perubahan yang dibatalkan
Ulangi</source>
        <translation>Ulangi perubahan yang dibatalkan
Ulangi</translation>
    </message>
    <message>
        <source>Tambahkan router baru
Tambah Router</source>
        <translation>Tambahkan router baru
Tambah Router</translation>
    </message>
    <message>
        <source>Tambahkan link antara dua router
Tambahkan Link</source>
        <translation>Tambahkan link antara dua router
Tambahkan Link</translation>
    </message>
    <message>
        <source>Hapus objek ini
Hapus</source>
        <translation>Hapus objek ini
Hapus</translation>
    </message>
    <message>
        <source>Properti objek ini
Properti</source>
        <translation>Properti objek ini
Properti</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan bar kakas</source>
        <translation>Tampilkan/Sembunyikan bar kakas</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan bar status</source>
        <translation>Tampilkan/Sembunyikan bar status</translation>
    </message>
    <message>
        <source>Rutekan sebuah paket dari router yang satu ke yang lain
Rute!!!</source>
        <translation>Rutekan sebuah paket dari router yang satu ke yang lain
Rute!!!</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan panel bantuan
Bantuan</source>
        <translation>Tampilkan/Sembunyikan panel bantuan
Bantuan</translation>
    </message>
    <message>
        <source>Simpan gambar seluruh jaringan sebagai berkas PNG, SVG atau PDF
Ekspor Gambar</source>
        <translation>Simpan gambar seluruh jaringan sebagai berkas PNG, SVG atau PDF
Ekspor Gambar</translation>
    </message>
    <message>
        <source>Perbesar tampilan jaringan
Perbesar</source>
        <translation>Perbesar tampilan jaringan
Perbesar</translation>
    </message>
    <message>
        <source>Perkecil tampilan jaringan
Perkecil</source>
        <translation>Perkecil tampilan jaringan
Perkecil</translation>
    </message>
    <message>
        <source>Tampilkan jaringan dalam ukuran aslinya (100 %)
Ukuran Asli</source>
        <translation>Tampilkan jaringan dalam ukuran aslinya (100 %)
Ukuran Asli</translation>
    </message>
    <message>
        <source>Tampilkan seluruh jaringan di dalam jendela
Seluruh Jaringan</source>
        <translation>Tampilkan seluruh jaringan di dalam jendela
Seluruh Jaringan</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan nama di bawah setiap router
Nama Router</source>
        <translation>Tampilkan/Sembunyikan nama di bawah setiap router
Nama Router</translation>
    </message>
    <message>
        <source>Tampilkan semua teks seperti aslinya
Bawaan</source>
        <translation>Tampilkan semua teks seperti aslinya
Bawaan</translation>
    </message>
    <message>
        <source>Tampilkan semua teks dalam bahasa Indonesia
Indonesia</source>
        <translation>Tampilkan semua teks dalam bahasa Indonesia
Indonesia</translation>
    </message>
    <message>
        <source>Tampilkan semua teks dalam bahasa Inggris
English</source>
        <translation>Tampilkan semua teks dalam bahasa Inggris
English</translation>
    </message>
    <message>
        <source>Tampilkan informasi program
Tentang</source>
        <translation>Tampilkan informasi program
Tentang</translation>
    </message>
    <message>
        <source>Buka dokumen ini</source>
        <translation>Buka dokumen ini</translation>
    </message>
    <message>
        <source>Arsip Terkini</source>
        <translation>Arsip Terkini</translation>
    </message>
    <message>
        <source>&amp;Arsip</source>
        <translation>&amp;Arsip</translation>
    </message>
    <message>
        <source>&amp;Baru	Ctrl+N</source>
        <translation>&amp;Baru	Ctrl+N</translation>
    </message>
    <message>
        <source>Buka...	Ctrl+&amp;O</source>
        <translation>Buka...	Ctrl+&amp;O</translation>
    </message>
    <message>
        <source>&amp;Simpan	Ctrl+S</source>
        <translation>&amp;Simpan	Ctrl+S</translation>
    </message>
    <message>
        <source>Simpan Sebag&amp;ai...</source>
        <translation>Simpan Sebag&amp;ai...</translation>
    </message>
    <message>
        <source>Ekspor Gambar...</source>
        <translation>Ekspor Gambar...</translation>
    </message>
    <message>
        <source>Cetak...	Ctrl+&amp;P</source>
        <translation>Cetak...	Ctrl+&amp;P</translation>
    </message>
    <message>
        <source>Pratilik Cetak</source>
        <translation>Pratilik Cetak</translation>
    </message>
    <message>
        <source>Setup Cetak...</source>
        <translation>Setup Cetak...</translation>
    </message>
    <message>
        <source>Keluar/E&amp;xit</source>
        <translation>Keluar/E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Batalkan	Ctrl+Z</source>
        <translation>&amp;Batalkan	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Ulangi	Ctrl+Y</source>
        <translation>&amp;Ulangi	Ctrl+Y</translation>
    </message>
    <message>
        <source>Tambahkan &amp;Router	Ctrl+R</source>
        <translation>Tambahkan &amp;Router	Ctrl+R</translation>
    </message>
    <message>
        <source>Tambahkan &amp;Link	Ctrl+L</source>
        <translation>Tambahkan &amp;Link	Ctrl+L</translation>
    </message>
    <message>
        <source>Hapus	Del</source>
        <translation>Hapus	Del</translation>
    </message>
    <message>
        <source>&amp;Properti	Ctrl+Q</source>
        <translation>&amp;Properti	Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Tampilan</source>
        <translation>&amp;Tampilan</translation>
    </message>
    <message>
        <source>Bar &amp;Kakas</source>
        <translation>Bar &amp;Kakas</translation>
    </message>
    <message>
        <source>Bar &amp;Status</source>
        <translation>Bar &amp;Status</translation>
    </message>
    <message>
        <source>Perbesar	Ctrl++</source>
        <translation>Perbesar	Ctrl++</translation>
    </message>
    <message>
        <source>Perkecil	Ctrl+-</source>
        <translation>Perkecil	Ctrl+-</translation>
    </message>
    <message>
        <source>Ukuran Asli	Ctrl+0</source>
        <translation>Ukuran Asli	Ctrl+0</translation>
    </message>
    <message>
        <source>Seluruh Jaringan	Ctrl+Shift+H</source>
        <translation>Seluruh Jaringan	Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Nama Router</source>
        <translation>Nama Router</translation>
    </message>
    <message>
        <source>Bahasa</source>
        <translation>Bahasa</translation>
    </message>
    <message>
        <source>Bawaan</source>
        <translation>Bawaan</translation>
    </message>
    <message>
        <source>Indonesia</source>
        <translation>Indonesia</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Pe&amp;rutean</source>
        <translation>Pe&amp;rutean</translation>
    </message>
    <message>
        <source>&amp;Rute!</source>
        <translation>&amp;Rute!</translation>
    </message>
    <message>
        <source>&amp;Bantuan</source>
        <translation>&amp;Bantuan</translation>
    </message>
    <message>
        <source>Panel Bantuan	F1</source>
        <translation>Panel Bantuan	F1</translation>
    </message>
    <message>
        <source>Tentang Velun...</source>
        <translation>Tentang Velun...</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>Add &amp;Router	Ctrl+R</source>
        <translation>Tambahkan &amp;Router	Ctrl+R</translation>
    </message>
    <message>
        <source>Add &amp;Link	Ctrl+L</source>
        <translation>Tambahkan &amp;Link	Ctrl+L</translation>
    </message>
    <message>
        <source>Delete Router	Del</source>
        <translation>Hapus Router	Del</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Properti</translation>
    </message>
    <message>
        <source>Delete Link	Del</source>
        <translation>Hapus Link	Del</translation>
    </message>
    <message>
        <source>Panel Bantuan</source>
        <translation>Panel Bantuan</translation>
    </message>
    <message>
        <source>Tentang Velun</source>
        <translation>Tentang Velun</translation>
    </message>
    <message>
        <source>Velun Versi 1.0</source>
        <translation>Velun Versi 1.0</translation>
    </message>
    <message>
        <source>Editor dan simulator jaringan perutean paket: tempatkan router, hubungkan dengan link,
dan lihat rute yang dipilih tabel perutean jalur terpendek.</source>
        <translation>Editor dan simulator jaringan perutean paket: tempatkan router, hubungkan dengan link,
dan lihat rute yang dipilih tabel perutean jalur terpendek.</translation>
    </message>
    <message>
        <source>Rute dihitung dengan algoritma Dijkstra atas bobot jarak dibagi kecepatan.</source>
        <translation>Rute dihitung dengan algoritma Dijkstra atas bobot jarak dibagi kecepatan.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Menambah Router:
1. Pilih menu Edit-&gt;Tambahkan Router,
    atau tekan Ctrl+R
2. Klik pada sembarang tempat kosong.</source>
        <translation>Menambah Router:
1. Pilih menu Edit-&gt;Tambahkan Router,
    atau tekan Ctrl+R
2. Klik pada sembarang tempat kosong.</translation>
    </message>
    <message>
        <source>Menambah Link:
1. Pilih menu Edit-&gt;Tambahkan Link,
    atau tekan Ctrl+L.
2. Klik dua buah router untuk membuat
    link antara dua router tersebut.</source>
        <translation>Menambah Link:
1. Pilih menu Edit-&gt;Tambahkan Link,
    atau tekan Ctrl+L.
2. Klik dua buah router untuk membuat
    link antara dua router tersebut.</translation>
    </message>
    <message>
        <source>Perutean:
1. Pilih menu Perutean-&gt; Rute! atau klik
    pada ikon di toolbar
2. Klik pada dua router untuk melihat
    rute terdekat diantara dua router
    tersebut.</source>
        <translation>Perutean:
1. Pilih menu Perutean-&gt; Rute! atau klik
    pada ikon di toolbar
2. Klik pada dua router untuk melihat
    rute terdekat diantara dua router
    tersebut.</translation>
    </message>
    <message>
        <source>Melihat tabel perutean sebuah router:
1. Klik dua kali router tersebut, atau
2. Klik kanan, pilih Properti</source>
        <translation>Melihat tabel perutean sebuah router:
1. Klik dua kali router tersebut, atau
2. Klik kanan, pilih Properti</translation>
    </message>
    <message>
        <source>Batal</source>
        <translation>Batal</translation>
    </message>
    <message>
        <source>km</source>
        <translation>km</translation>
    </message>
    <message>
        <source>kbps</source>
        <translation>kbps</translation>
    </message>
    <message>
        <source>Jarak</source>
        <translation>Jarak</translation>
    </message>
    <message>
        <source>Kecepatan</source>
        <translation>Kecepatan</translation>
    </message>
    <message>
        <source>Tambahkan Link</source>
        <translation>Tambahkan Link</translation>
    </message>
    <message>
        <source>Properti Link</source>
        <translation>Properti Link</translation>
    </message>
    <message>
        <source>Properti Router</source>
        <translation>Properti Router</translation>
    </message>
    <message>
        <source>Nama router :</source>
        <translation>Nama router :</translation>
    </message>
    <message>
        <source>Tabel Perutean</source>
        <translation>Tabel Perutean</translation>
    </message>
    <message>
        <source>Tambahkan Router</source>
        <translation>Tambahkan Router</translation>
    </message>
    <message>
        <source>Putuskan atau sambungkan kembali router atau link terpilih tanpa menghapusnya
Putuskan/Sambungkan</source>
        <translation>Putuskan atau sambungkan kembali router atau link terpilih tanpa menghapusnya
Putuskan/Sambungkan</translation>
    </message>
    <message>
        <source>Putuskan atau sambungkan kembali router atau link ini tanpa menghapusnya</source>
        <translation>Putuskan atau sambungkan kembali router atau link ini tanpa menghapusnya</translation>
    </message>
    <message>
        <source>Sambungkan kembali semua router dan link yang diputuskan
Sambungkan Semua</source>
        <translation>Sambungkan kembali semua router dan link yang diputuskan
Sambungkan Semua</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan tabel routing router terpilih
Tabel Routing</source>
        <translation>Tampilkan/Sembunyikan tabel routing router terpilih
Tabel Routing</translation>
    </message>
    <message>
        <source>Ikuti algoritma Dijkstra langkah demi langkah dari satu router
Langkah Dijkstra</source>
        <translation>Ikuti algoritma Dijkstra langkah demi langkah dari satu router
Langkah Dijkstra</translation>
    </message>
    <message>
        <source>Tetapkan router berikutnya
Langkah berikutnya (F10)</source>
        <translation>Tetapkan router berikutnya
Langkah berikutnya (F10)</translation>
    </message>
    <message>
        <source>Kembali satu langkah
Langkah sebelumnya (Shift+F10)</source>
        <translation>Kembali satu langkah
Langkah sebelumnya (Shift+F10)</translation>
    </message>
    <message>
        <source>Jalankan langkah-langkah dengan kecepatan yang dipilih, atau jeda
Jalan/Jeda (F5)</source>
        <translation>Jalankan langkah-langkah dengan kecepatan yang dipilih, atau jeda
Jalan/Jeda (F5)</translation>
    </message>
    <message>
        <source>Jalankan sampai semua router yang tercapai sudah tetap
Sampai akhir (Ctrl+F10)</source>
        <translation>Jalankan sampai semua router yang tercapai sudah tetap
Sampai akhir (Ctrl+F10)</translation>
    </message>
    <message>
        <source>Salin langkah-langkah sejauh ini sebagai teks
Salin Langkah (Ctrl+Shift+C)</source>
        <translation>Salin langkah-langkah sejauh ini sebagai teks
Salin Langkah (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>Hentikan atau lanjutkan paket yang bergerak
Jeda Animasi</source>
        <translation>Hentikan atau lanjutkan paket yang bergerak
Jeda Animasi</translation>
    </message>
    <message>
        <source>Gerakkan paket dua kali lebih cepat
Lebih Cepat</source>
        <translation>Gerakkan paket dua kali lebih cepat
Lebih Cepat</translation>
    </message>
    <message>
        <source>Gerakkan paket dua kali lebih lambat
Lebih Lambat</source>
        <translation>Gerakkan paket dua kali lebih lambat
Lebih Lambat</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan jarak dan kecepatan setiap link
Bobot Link</source>
        <translation>Tampilkan/Sembunyikan jarak dan kecepatan setiap link
Bobot Link</translation>
    </message>
    <message>
        <source>Tampilkan bobot setiap link sebagai satu angka (jarak dibagi kecepatan)
Bobot sebagai Angka</source>
        <translation>Tampilkan bobot setiap link sebagai satu angka (jarak dibagi kecepatan)
Bobot sebagai Angka</translation>
    </message>
    <message>
        <source>Buka jaringan dari berkas JSON, GraphML atau GML sebagai dokumen baru
Impor Jaringan</source>
        <translation>Buka jaringan dari berkas JSON, GraphML atau GML sebagai dokumen baru
Impor Jaringan</translation>
    </message>
    <message>
        <source>Simpan jaringan sebagai berkas JSON, CSV, DOT atau GraphML
Ekspor Jaringan</source>
        <translation>Simpan jaringan sebagai berkas JSON, CSV, DOT atau GraphML
Ekspor Jaringan</translation>
    </message>
    <message>
        <source>Tata letak semua router secara otomatis
Tata Letak Otomatis</source>
        <translation>Tata letak semua router secara otomatis
Tata Letak Otomatis</translation>
    </message>
    <message>
        <source>Impor Jaringan...</source>
        <translation>Impor Jaringan...</translation>
    </message>
    <message>
        <source>Ekspor Jaringan...</source>
        <translation>Ekspor Jaringan...</translation>
    </message>
    <message>
        <source>Putuskan/Sambungkan	Ctrl+K</source>
        <translation>Putuskan/Sambungkan	Ctrl+K</translation>
    </message>
    <message>
        <source>Sambungkan Semua</source>
        <translation>Sambungkan Semua</translation>
    </message>
    <message>
        <source>Tabel Routing	Ctrl+T</source>
        <translation>Tabel Routing	Ctrl+T</translation>
    </message>
    <message>
        <source>Bobot Link</source>
        <translation>Bobot Link</translation>
    </message>
    <message>
        <source>Bobot sebagai Angka</source>
        <translation>Bobot sebagai Angka</translation>
    </message>
    <message>
        <source>Tata Letak Otomatis</source>
        <translation>Tata Letak Otomatis</translation>
    </message>
    <message>
        <source>Jeda Animasi	Space</source>
        <translation>Jeda Animasi	Space</translation>
    </message>
    <message>
        <source>Lebih Cepat	Ctrl+]</source>
        <translation>Lebih Cepat	Ctrl+]</translation>
    </message>
    <message>
        <source>Lebih Lambat	Ctrl+[</source>
        <translation>Lebih Lambat	Ctrl+[</translation>
    </message>
    <message>
        <source>Langkah Dijkstra	Ctrl+D</source>
        <translation>Langkah Dijkstra	Ctrl+D</translation>
    </message>
    <message>
        <source>Langkah Berikutnya	F10</source>
        <translation>Langkah Berikutnya	F10</translation>
    </message>
    <message>
        <source>Langkah Sebelumnya	Shift+F10</source>
        <translation>Langkah Sebelumnya	Shift+F10</translation>
    </message>
    <message>
        <source>Jalan/Jeda Langkah	F5</source>
        <translation>Jalan/Jeda Langkah	F5</translation>
    </message>
    <message>
        <source>Sampai Akhir	Ctrl+F10</source>
        <translation>Sampai Akhir	Ctrl+F10</translation>
    </message>
    <message>
        <source>Salin Langkah	Ctrl+Shift+C</source>
        <translation>Salin Langkah	Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>Take Down</source>
        <translation>Putuskan</translation>
    </message>
</context>
<context>
    <name>RouteSummary</name>
    <message>
        <source>,</source>
        <comment>decimal separator of the cost</comment>
        <translation>,</translation>
    </message>
    <message numerus="yes">
        <source>Rute %1 → %2: %n link, biaya %3</source>
        <translation>
            <numerusform>Rute %1 → %2: %n link, biaya %3</numerusform>
        </translation>
    </message>
    <message>
        <source>Rute %1 → %2: %3 link, biaya %4 (sebelumnya: %5 link, biaya %6)</source>
        <translation>Rute %1 → %2: %3 link, biaya %4 (sebelumnya: %5 link, biaya %6)</translation>
    </message>
    <message>
        <source>Rute %1 → %2: tidak ada rute (sebelumnya: %3 link, biaya %4)</source>
        <translation>Rute %1 → %2: tidak ada rute (sebelumnya: %3 link, biaya %4)</translation>
    </message>
    <message>
        <source>Rute %1 → %2: %3 link, biaya %4 (sebelumnya: tidak ada rute)</source>
        <translation>Rute %1 → %2: %3 link, biaya %4 (sebelumnya: tidak ada rute)</translation>
    </message>
    <message>
        <source>Rute %1 → %2: tidak ada rute</source>
        <translation>Rute %1 → %2: tidak ada rute</translation>
    </message>
</context>
<context>
    <name>RouterException</name>
    <message>
        <source>Unknown Error</source>
        <translation>Kesalahan tidak dikenal</translation>
    </message>
    <message>
        <source>Nama sudah digunakan</source>
        <translation>Nama sudah digunakan</translation>
    </message>
    <message>
        <source>Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*</source>
        <translation>Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*</translation>
    </message>
    <message>
        <source>Jarak Router terlalu dekat</source>
        <translation>Jarak Router terlalu dekat</translation>
    </message>
    <message>
        <source>Link ke Router tidak ditemukan</source>
        <translation>Link ke Router tidak ditemukan</translation>
    </message>
    <message>
        <source>Jumlah Router tidak valid!</source>
        <translation>Jumlah Router tidak valid!</translation>
    </message>
</context>
<context>
    <name>StepPanel</name>
    <message>
        <source>Langkah</source>
        <translation>Langkah</translation>
    </message>
    <message>
        <source>Router</source>
        <translation>Router</translation>
    </message>
    <message>
        <source>Biaya</source>
        <translation>Biaya</translation>
    </message>
    <message>
        <source>Jumlah Link</source>
        <translation>Jumlah Link</translation>
    </message>
    <message>
        <source>Lewat</source>
        <translation>Lewat</translation>
    </message>
    <message>
        <source>Langkah Dijkstra</source>
        <translation>Langkah Dijkstra</translation>
    </message>
    <message>
        <source>◀ Kembali</source>
        <translation>◀ Kembali</translation>
    </message>
    <message>
        <source>Berikutnya ▶</source>
        <translation>Berikutnya ▶</translation>
    </message>
    <message>
        <source>Jalan/Jeda</source>
        <translation>Jalan/Jeda</translation>
    </message>
    <message>
        <source>Sampai Akhir</source>
        <translation>Sampai Akhir</translation>
    </message>
    <message>
        <source>Salin</source>
        <translation>Salin</translation>
    </message>
    <message>
        <source>Langkah per detik:</source>
        <translation>Langkah per detik:</translation>
    </message>
    <message>
        <source>Berapa langkah per detik yang dijalankan Jalan/Jeda (F5)</source>
        <translation>Berapa langkah per detik yang dijalankan Jalan/Jeda (F5)</translation>
    </message>
</context>
</TS>
