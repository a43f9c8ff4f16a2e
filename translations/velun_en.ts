<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CArchiveException</name>
    <message>
        <source>Unexpected file format.</source>
        <translation>Unexpected file format.</translation>
    </message>
    <message>
        <source>Failed to open document.</source>
        <translation>Failed to open document.</translation>
    </message>
</context>
<context>
    <name>CDialog</name>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>Please enter a positive integer.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>Please enter no more than %1 characters.</translation>
    </message>
</context>
<context>
    <name>CDocument</name>
    <message>
        <source>Failed to save document.</source>
        <translation>Failed to save document.</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Save changes to %1?</translation>
    </message>
    <message>
        <source>%1

Save it under another name?</source>
        <translation>%1

Save it under another name?</translation>
    </message>
</context>
<context>
    <name>CFileException</name>
    <message>
        <source>Cannot save %1: %2.</source>
        <translation>Cannot save %1: %2.</translation>
    </message>
    <message>
        <source>Cannot open %1: %2.</source>
        <translation>Cannot open %1: %2.</translation>
    </message>
    <message>
        <source>Cannot save %1: it is not a regular file.</source>
        <translation>Cannot save %1: it is not a regular file.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is not a regular file.</source>
        <translation>Cannot open %1: it is not a regular file.</translation>
    </message>
    <message>
        <source>Cannot save %1: the folder does not exist.</source>
        <translation>Cannot save %1: the folder does not exist.</translation>
    </message>
    <message>
        <source>Cannot open %1: the file does not exist.</source>
        <translation>Cannot open %1: the file does not exist.</translation>
    </message>
    <message>
        <source>Cannot save %1: permission denied.</source>
        <translation>Cannot save %1: permission denied.</translation>
    </message>
    <message>
        <source>Cannot open %1: permission denied.</source>
        <translation>Cannot open %1: permission denied.</translation>
    </message>
    <message>
        <source>Cannot save %1: it is a folder.</source>
        <translation>Cannot save %1: it is a folder.</translation>
    </message>
    <message>
        <source>Cannot open %1: it is a folder.</source>
        <translation>Cannot open %1: it is a folder.</translation>
    </message>
    <message>
        <source>Cannot save %1: the disk is full.</source>
        <translation>Cannot save %1: the disk is full.</translation>
    </message>
    <message>
        <source>Cannot save %1: the disk is read-only.</source>
        <translation>Cannot save %1: the disk is read-only.</translation>
    </message>
    <message>
        <source>Cannot save %1: the name is too long.</source>
        <translation>Cannot save %1: the name is too long.</translation>
    </message>
    <message>
        <source>Cannot open %1: the name is too long.</source>
        <translation>Cannot open %1: the name is too long.</translation>
    </message>
    <message>
        <source>Cannot save %1: the file is read-only.</source>
        <translation>Cannot save %1: the file is read-only.</translation>
    </message>
    <message>
        <source>Cannot save %1: its symbolic links go round in a circle.</source>
        <translation>Cannot save %1: its symbolic links go round in a circle.</translation>
    </message>
    <message>
        <source>Cannot open %1: its symbolic links go round in a circle.</source>
        <translation>Cannot open %1: its symbolic links go round in a circle.</translation>
    </message>
    <message>
        <source>The file keeps its old contents.</source>
        <translation>The file keeps its old contents.</translation>
    </message>
    <message>
        <source>Its old contents are kept in %1.</source>
        <translation>Its old contents are kept in %1.</translation>
    </message>
</context>
<context>
    <name>CListViewActiveX</name>
    <message>
        <source>Router Tujuan</source>
        <translation>Destination Router</translation>
    </message>
    <message>
        <source>Melalui Router</source>
        <translation>Via Router</translation>
    </message>
    <message>
        <source>Biaya</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Jumlah Link</source>
        <translation>Links</translation>
    </message>
</context>
<context>
    <name>CRoutingTableBar</name>
    <message>
        <source>Tabel Routing</source>
        <translation>Routing Table</translation>
    </message>
    <message>
        <source>Berubah</source>
        <translation>Changed</translation>
    </message>
    <message>
        <source>Berubah oleh pemutusan atau penyambungan terakhir</source>
        <translation>Changed by the last take-down or bring-up</translation>
    </message>
    <message>
        <source>Tabel Routing: %1</source>
        <translation>Routing Table: %1</translation>
    </message>
    <message>
        <source>Menghitung tabel routing %1... Tekan Esc untuk membatalkan.</source>
        <translation>Computing the routing table of %1... Press Esc to cancel.</translation>
    </message>
</context>
<context>
    <name>CSingleDocTemplate</name>
    <message>
        <source>Failed to create empty document.</source>
        <translation>Failed to create empty document.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Untitled</translation>
    </message>
</context>
<context>
    <name>CVelunDoc</name>
    <message>
        <source>Membuka %1... Tekan Esc untuk membatalkan.</source>
        <translation>Opening %1... Press Esc to cancel.</translation>
    </message>
    <message>
        <source>Menyimpan %1... Tekan Esc untuk membatalkan.</source>
        <translation>Saving %1... Press Esc to cancel.</translation>
    </message>
</context>
<context>
    <name>CVelunView</name>
    <message>
        <source>Tidak ada rute diantara dua router ini.</source>
        <translation>There is no route between these two routers.</translation>
    </message>
    <message>
        <source>Klik dimana saja untuk menambahkan router.</source>
        <translation>Click anywhere to add a router.</translation>
    </message>
    <message>
        <source>Klik dua router untuk menambahkan link yang menghubungkan keduanya.</source>
        <translation>Click two routers to add a link that joins them.</translation>
    </message>
    <message>
        <source>Klik pada dua router untuk melihat rute terdekat diantara keduanya.</source>
        <translation>Click two routers to see the shortest route between them.</translation>
    </message>
    <message>
        <source>Hapus obyek ini?</source>
        <translation>Delete this object?</translation>
    </message>
    <message>
        <source>Konfirmasi</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>&amp;Batalkan</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Batalkan %1</source>
        <translation>&amp;Undo %1</translation>
    </message>
    <message>
        <source>&amp;Ulangi</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Ulangi %1</source>
        <translation>&amp;Redo %1</translation>
    </message>
    <message>
        <source>Router %1</source>
        <translation>Router %1</translation>
    </message>
    <message>
        <source>Mencari rute %1 → %2... Tekan Esc untuk membatalkan.</source>
        <translation>Finding the route %1 → %2... Press Esc to cancel.</translation>
    </message>
    <message>
        <source>Menyiapkan pratilik cetak %1... Tekan Esc untuk membatalkan.</source>
        <translation>Preparing the print preview of %1... Press Esc to cancel.</translation>
    </message>
    <message>
        <source>Mencetak %1... Tekan Esc untuk membatalkan.</source>
        <translation>Printing %1... Press Esc to cancel.</translation>
    </message>
</context>
<context>
    <name>CView</name>
    <message>
        <source>The document could not be printed.</source>
        <translation>The document could not be printed.</translation>
    </message>
</context>
<context>
    <name>CWinApp</name>
    <message>
        <source>The printer &quot;%1&quot; is not available. The document was not printed.</source>
        <translation>The printer &quot;%1&quot; is not available. The document was not printed.</translation>
    </message>
    <message>
        <source>No printer is available. The document was not printed.</source>
        <translation>No printer is available. The document was not printed.</translation>
    </message>
    <message>
        <source>System registry entries have been removed and the INI file (if any) was deleted.</source>
        <translation>System registry entries have been removed and the INI file (if any) was deleted.</translation>
    </message>
    <message>
        <source>Not all of the system registry entries (or INI file) were removed.</source>
        <translation>Not all of the system registry entries (or INI file) were removed.</translation>
    </message>
    <message>
        <source>%1: the settings file %2 is not a regular file; it is ignored.</source>
        <translation>%1: the settings file %2 is not a regular file; it is ignored.</translation>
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
        <translation>Click a router to start the Dijkstra steps from that router.</translation>
    </message>
    <message>
        <source>Langkah Dijkstra berhenti karena jaringan berubah.</source>
        <translation>The Dijkstra steps ended because the network changed.</translation>
    </message>
    <message>
        <source>Langkah Dijkstra dari %1 selesai setelah %2 langkah.</source>
        <translation>Dijkstra steps from %1 finished after %2 steps.</translation>
    </message>
    <message>
        <source>Langkah Dijkstra dari %1, langkah %2: F10 berikutnya, Shift+F10 kembali, F5 jalan/jeda, Esc selesai.</source>
        <translation>Dijkstra steps from %1, step %2: F10 next, Shift+F10 back, F5 run/pause, Esc done.</translation>
    </message>
</context>
<context>
    <name>EditStep</name>
    <message>
        <source>Tambahkan Router</source>
        <translation>Add Router</translation>
    </message>
    <message>
        <source>Tambahkan Link</source>
        <translation>Add Link</translation>
    </message>
    <message>
        <source>Hapus Router</source>
        <translation>Delete Router</translation>
    </message>
    <message>
        <source>Hapus Link</source>
        <translation>Delete Link</translation>
    </message>
    <message>
        <source>Ubah Link</source>
        <translation>Change Link</translation>
    </message>
    <message>
        <source>Pindahkan Router</source>
        <translation>Move Router</translation>
    </message>
</context>
<context>
    <name>ImageExport</name>
    <message>
        <source>Cannot save %1: not enough memory for the picture.</source>
        <translation>Cannot save %1: not enough memory for the picture.</translation>
    </message>
    <message>
        <source>Cannot save %1: the picture cannot be encoded.</source>
        <translation>Cannot save %1: the picture cannot be encoded.</translation>
    </message>
    <message>
        <source>Cannot save %1: the picture cannot be drawn.</source>
        <translation>Cannot save %1: the picture cannot be drawn.</translation>
    </message>
    <message>
        <source>Cannot save %1: the file name does not end in .png, .svg or .pdf.</source>
        <translation>Cannot save %1: the file name does not end in .png, .svg or .pdf.</translation>
    </message>
    <message>
        <source>Menyimpan gambar %1... Tekan Esc untuk membatalkan.</source>
        <translation>Saving the picture %1... Press Esc to cancel.</translation>
    </message>
</context>
<context>
    <name>LinkException</name>
    <message>
        <source>Unknown Error</source>
        <translation>Unknown Error</translation>
    </message>
    <message>
        <source>Link dua Router ini sudah ada</source>
        <translation>These two routers already have a link</translation>
    </message>
    <message>
        <source>Kecepatan seharusnya lebih dari nol</source>
        <translation>The speed must be more than zero</translation>
    </message>
    <message>
        <source>Tidak boleh ada link ke diri sendiri</source>
        <translation>A router cannot link to itself</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>Bring Up</source>
        <translation>Bring Up</translation>
    </message>
    <message>
        <source>Take Down</source>
        <translation>Take Down</translation>
    </message>
</context>
<context>
    <name>NetworkCommands</name>
    <message>
        <source>Jaringan (*.json *.graphml *.gml);;JSON (*.json);;GraphML (*.graphml);;GML (*.gml)</source>
        <translation>Networks (*.json *.graphml *.gml);;JSON (*.json);;GraphML (*.graphml);;GML (*.gml)</translation>
    </message>
    <message>
        <source>Mengimpor jaringan dari %1... Tekan Esc untuk membatalkan.</source>
        <translation>Importing the network from %1... Press Esc to cancel.</translation>
    </message>
    <message>
        <source>Jaringan tidak dapat diimpor dari %1.</source>
        <translation>The network cannot be imported from %1.</translation>
    </message>
    <message>
        <source>Jaringan diimpor dari %1.</source>
        <translation>Network imported from %1.</translation>
    </message>
    <message>
        <source>JSON (*.json);;CSV (*.csv);;DOT (*.dot *.gv);;GraphML (*.graphml)</source>
        <translation>JSON (*.json);;CSV (*.csv);;DOT (*.dot *.gv);;GraphML (*.graphml)</translation>
    </message>
    <message>
        <source>Jaringan hanya dapat diekspor sebagai .json, .csv, .dot, .gv atau .graphml.</source>
        <translation>A network can only be exported as .json, .csv, .dot, .gv or .graphml.</translation>
    </message>
    <message>
        <source>Jaringan tidak dapat diekspor ke %1.</source>
        <translation>The network cannot be exported to %1.</translation>
    </message>
    <message>
        <source>Menata letak jaringan... Tekan Esc untuk membatalkan.</source>
        <translation>Laying out the network... Press Esc to cancel.</translation>
    </message>
    <message>
        <source>Tata Letak Otomatis</source>
        <translation>Automatic Layout</translation>
    </message>
</context>
<context>
    <name>NetworkImport</name>
    <message>
        <source>%1 is not a number: &quot;%2&quot;</source>
        <translation>%1 is not a number: "%2"</translation>
    </message>
    <message>
        <source>line %1, column %2</source>
        <translation>line %1, column %2</translation>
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
        <translation>%1 routers and %2 links imported.</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Nothing was changed.</translation>
    </message>
    <message>
        <source>the file type is not known; networks can be imported from %1</source>
        <translation>the file type is not known; networks can be imported from %1</translation>
    </message>
    <message>
        <source>the file&apos;s name says %1, but its content is %2</source>
        <translation>the file's name says %1, but its content is %2</translation>
    </message>
    <message>
        <source>lists nested too deeply</source>
        <translation>lists nested too deeply</translation>
    </message>
    <message>
        <source>the text ends inside a list; &quot;]&quot; is missing</source>
        <translation>the text ends inside a list; "]" is missing</translation>
    </message>
    <message>
        <source>&quot;]&quot; without a list to close</source>
        <translation>"]" without a list to close</translation>
    </message>
    <message>
        <source>a key (a letter, then letters and digits) was expected</source>
        <translation>a key (a letter, then letters and digits) was expected</translation>
    </message>
    <message>
        <source>the text ends where the value of %1 was expected</source>
        <translation>the text ends where the value of %1 was expected</translation>
    </message>
    <message>
        <source>the string has no closing quote</source>
        <translation>the string has no closing quote</translation>
    </message>
    <message>
        <source>the value of %1 is not a number, a string or a list</source>
        <translation>the value of %1 is not a number, a string or a list</translation>
    </message>
    <message>
        <source>graphics %1 is not a number</source>
        <translation>graphics %1 is not a number</translation>
    </message>
    <message>
        <source>no graph [ ... ] list in the text</source>
        <translation>no graph [ ... ] list in the text</translation>
    </message>
    <message>
        <source>a node or edge must be a list</source>
        <translation>a node or edge must be a list</translation>
    </message>
    <message>
        <source>the node has no id</source>
        <translation>the node has no id</translation>
    </message>
    <message>
        <source>the edge needs a source and a target</source>
        <translation>the edge needs a source and a target</translation>
    </message>
    <message>
        <source>not GraphML: the document element is &lt;%1&gt;</source>
        <translation>not GraphML: the document element is &lt;%1&gt;</translation>
    </message>
    <message>
        <source>not GraphML: there is no document element</source>
        <translation>not GraphML: there is no document element</translation>
    </message>
    <message>
        <source>a node without an id</source>
        <translation>a node without an id</translation>
    </message>
    <message>
        <source>an edge needs a source and a target</source>
        <translation>an edge needs a source and a target</translation>
    </message>
    <message>
        <source>the geometry&apos;s %1 is not a number</source>
        <translation>the geometry's %1 is not a number</translation>
    </message>
    <message>
        <source>the id %1 is also the id of node %2</source>
        <translation>the id %1 is also the id of node %2</translation>
    </message>
    <message>
        <source>the position has only one coordinate</source>
        <translation>the position has only one coordinate</translation>
    </message>
    <message>
        <source>the drawn position has only one coordinate</source>
        <translation>the drawn position has only one coordinate</translation>
    </message>
    <message>
        <source>the position has only one of latitude and longitude</source>
        <translation>the position has only one of latitude and longitude</translation>
    </message>
    <message>
        <source>the position lies outside the canvas (-2147483648 to 2147483647)</source>
        <translation>the position lies outside the canvas (-2147483648 to 2147483647)</translation>
    </message>
    <message>
        <source>latitude must lie within -90 to 90 and longitude within -180 to 180</source>
        <translation>latitude must lie within -90 to 90 and longitude within -180 to 180</translation>
    </message>
    <message>
        <source>no node has the id %1</source>
        <translation>no node has the id %1</translation>
    </message>
    <message>
        <source>the speed unit %1 is not one of k, M, G or T</source>
        <translation>the speed unit %1 is not one of k, M, G or T</translation>
    </message>
    <message>
        <source>the speed must be a number above 0</source>
        <translation>the speed must be a number above 0</translation>
    </message>
    <message numerus="yes">
        <source>%n router name(s) changed to fit the rules for names:</source>
        <translation>
            <numerusform>%n router name changed to fit the rules for names:</numerusform>
            <numerusform>%n router names changed to fit the rules for names:</numerusform>
        </translation>
    </message>
    <message>
        <source>  %1 became %2</source>
        <translation>  %1 became %2</translation>
    </message>
    <message numerus="yes">
        <source>  and %n more</source>
        <translation>
            <numerusform>  and %n more</numerusform>
            <numerusform>  and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) without a distance given the default of %1 km.</source>
        <translation>
            <numerusform>%n link without a distance given the default of %1 km.</numerusform>
            <numerusform>%n links without a distance given the default of %1 km.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) without a speed given the default of %1 kbps.</source>
        <translation>
            <numerusform>%n link without a speed given the default of %1 kbps.</numerusform>
            <numerusform>%n links without a speed given the default of %1 kbps.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PacketSpeed</name>
    <message>
        <source>Paket dijeda, %1</source>
        <translation>Packet paused, %1</translation>
    </message>
    <message>
        <source>Paket %1</source>
        <translation>Packet %1</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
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
Velun Files (*.vln)
.vln
Velun.Document
Velun Document</translation>
    </message>
    <message>
        <source>Velun</source>
        <translation>Velun</translation>
    </message>
    <message>
        <source>Ubah ukuran jendela</source>
        <translation>Change the window size</translation>
    </message>
    <message>
        <source>Ubah posisi jendela</source>
        <translation>Change the window position</translation>
    </message>
    <message>
        <source>Kecilkan jendela menjadi sebuah ikon</source>
        <translation>Reduce the window to an icon</translation>
    </message>
    <message>
        <source>Besarkan jendela sebesar-besarnya</source>
        <translation>Enlarge the window to full size</translation>
    </message>
    <message>
        <source>Mengembalikan window ke ukuran normal</source>
        <translation>Restore the window to normal size</translation>
    </message>
    <message>
        <source>Aktifkan Task List</source>
        <translation>Activate Task List</translation>
    </message>
    <message>
        <source>Keluar dari pratilik cetak
Keluar Pratilik</source>
        <translation>Close print preview
Close Preview</translation>
    </message>
    <message>
        <source>Buat dokumen baru
Baru</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>Buka dokumen
Buka</source>
        <translation>Open a document
Open</translation>
    </message>
    <message>
        <source>Simpan dokumen
Simpan</source>
        <translation>Save the document
Save</translation>
    </message>
    <message>
        <source>Simpan dokumen dengan nama baru
Simpan Sebagai</source>
        <translation>Save the document under a new name
Save As</translation>
    </message>
    <message>
        <source>Cetak dokumen
Cetak</source>
        <translation>Print the document
Print</translation>
    </message>
    <message>
        <source>Menilik hasil cetak
Pratilik Cetak</source>
        <translation>Preview the printout
Print Preview</translation>
    </message>
    <message>
        <source>Mengubah aturan pencetakaan
Setup Cetak</source>
        <translation>Change the printing options
Print Setup</translation>
    </message>
    <message>
        <source>Keluar dari aplikasi
Keluar</source>
        <translation>Quit the application
Exit</translation>
    </message>
    <message>
        <source>Batalkan perubahan terakhir
Batalkan</source>
        <translation>Undo the last change
Undo</translation>
    </message>
    <message>
        <source>Ulangi perubahan yang dibatalkan
Ulangi</source>
        <translation>Redo the undone change
Redo</translation>
    </message>
    <message>
        <source>Tambahkan router baru
Tambah Router</source>
        <translation>Add a new router
Add Router</translation>
    </message>
    <message>
        <source>Tambahkan link antara dua router
Tambahkan Link</source>
        <translation>Add a link between two routers
Add Link</translation>
    </message>
    <message>
        <source>Hapus objek ini
Hapus</source>
        <translation>Delete this object
Delete</translation>
    </message>
    <message>
        <source>Properti objek ini
Properti</source>
        <translation>Properties of this object
Properties</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan bar kakas</source>
        <translation>Show or hide the toolbar</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan bar status</source>
        <translation>Show or hide the status bar</translation>
    </message>
    <message>
        <source>Rutekan sebuah paket dari router yang satu ke yang lain
Rute!!!</source>
        <translation>Route a packet from one router to another
Route!!!</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan panel bantuan
Bantuan</source>
        <translation>Show or hide the help panel
Help</translation>
    </message>
    <message>
        <source>Simpan gambar seluruh jaringan sebagai berkas PNG, SVG atau PDF
Ekspor Gambar</source>
        <translation>Save a picture of the whole network as a PNG, SVG or PDF file
Export Picture</translation>
    </message>
    <message>
        <source>Perbesar tampilan jaringan
Perbesar</source>
        <translation>Zoom in on the network
Zoom In</translation>
    </message>
    <message>
        <source>Perkecil tampilan jaringan
Perkecil</source>
        <translation>Zoom out of the network
Zoom Out</translation>
    </message>
    <message>
        <source>Tampilkan jaringan dalam ukuran aslinya (100 %)
Ukuran Asli</source>
        <translation>Show the network at its actual size (100 %)
Actual Size</translation>
    </message>
    <message>
        <source>Tampilkan seluruh jaringan di dalam jendela
Seluruh Jaringan</source>
        <translation>Show the whole network in the window
Whole Network</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan nama di bawah setiap router
Nama Router</source>
        <translation>Show or hide the name under each router
Router Names</translation>
    </message>
    <message>
        <source>Tampilkan semua teks seperti aslinya
Bawaan</source>
        <translation>Show every text as originally written
Default</translation>
    </message>
    <message>
        <source>Tampilkan semua teks dalam bahasa Indonesia
Indonesia</source>
        <translation>Show every text in Indonesian
Indonesia</translation>
    </message>
    <message>
        <source>Tampilkan semua teks dalam bahasa Inggris
English</source>
        <translation>Show every text in English
English</translation>
    </message>
    <message>
        <source>Tampilkan informasi program
Tentang</source>
        <translation>Show information about the program
About</translation>
    </message>
    <message>
        <source>Buka dokumen ini</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>Arsip Terkini</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>&amp;Arsip</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Baru	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>Buka...	Ctrl+&amp;O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Simpan	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>Simpan Sebag&amp;ai...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>Ekspor Gambar...</source>
        <translation>Export Picture...</translation>
    </message>
    <message>
        <source>Cetak...	Ctrl+&amp;P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>Pratilik Cetak</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Setup Cetak...</source>
        <translation>Print Setup...</translation>
    </message>
    <message>
        <source>Keluar/E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Batalkan	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Ulangi	Ctrl+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>Tambahkan &amp;Router	Ctrl+R</source>
        <translation>Add &amp;Router	Ctrl+R</translation>
    </message>
    <message>
        <source>Tambahkan &amp;Link	Ctrl+L</source>
        <translation>Add &amp;Link	Ctrl+L</translation>
    </message>
    <message>
        <source>Hapus	Del</source>
        <translation>Delete	Del</translation>
    </message>
    <message>
        <source>&amp;Properti	Ctrl+Q</source>
        <translation>&amp;Properties	Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Tampilan</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Bar &amp;Kakas</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>Bar &amp;Status</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>Perbesar	Ctrl++</source>
        <translation>Zoom In	Ctrl++</translation>
    </message>
    <message>
        <source>Perkecil	Ctrl+-</source>
        <translation>Zoom Out	Ctrl+-</translation>
    </message>
    <message>
        <source>Ukuran Asli	Ctrl+0</source>
        <translation>Actual Size	Ctrl+0</translation>
    </message>
    <message>
        <source>Seluruh Jaringan	Ctrl+Shift+H</source>
        <translation>Whole Network	Ctrl+Shift+H</translation>
    </message>
    <message>
        <source>Nama Router</source>
        <translation>Router Names</translation>
    </message>
    <message>
        <source>Bahasa</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Bawaan</source>
        <translation>Default</translation>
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
        <translation>&amp;Routing</translation>
    </message>
    <message>
        <source>&amp;Rute!</source>
        <translation>&amp;Route!</translation>
    </message>
    <message>
        <source>&amp;Bantuan</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Panel Bantuan	F1</source>
        <translation>Help Panel	F1</translation>
    </message>
    <message>
        <source>Tentang Velun...</source>
        <translation>About Velun...</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>Add &amp;Router	Ctrl+R</source>
        <translation>Add &amp;Router	Ctrl+R</translation>
    </message>
    <message>
        <source>Add &amp;Link	Ctrl+L</source>
        <translation>Add &amp;Link	Ctrl+L</translation>
    </message>
    <message>
        <source>Delete Router	Del</source>
        <translation>Delete Router	Del</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Delete Link	Del</source>
        <translation>Delete Link	Del</translation>
    </message>
    <message>
        <source>Panel Bantuan</source>
        <translation>Help Panel</translation>
    </message>
    <message>
        <source>Tentang Velun</source>
        <translation>About Velun</translation>
    </message>
    <message>
        <source>Velun Versi 1.0</source>
        <translation>Velun Version 1.0</translation>
    </message>
    <message>
        <source>Editor dan simulator jaringan perutean paket: tempatkan router, hubungkan dengan link,
dan lihat rute yang dipilih tabel perutean jalur terpendek.</source>
        <translation>Editor and simulator of packet-routing networks: place routers, join them with links,
and see the routes that shortest-path routing tables choose.</translation>
    </message>
    <message>
        <source>Rute dihitung dengan algoritma Dijkstra atas bobot jarak dibagi kecepatan.</source>
        <translation>Routes are computed with Dijkstra&apos;s algorithm over weights of distance divided by speed.</translation>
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
        <translation>Adding a router:
1. Choose Edit-&gt;Add Router,
    or press Ctrl+R
2. Click on any empty place.</translation>
    </message>
    <message>
        <source>Menambah Link:
1. Pilih menu Edit-&gt;Tambahkan Link,
    atau tekan Ctrl+L.
2. Klik dua buah router untuk membuat
    link antara dua router tersebut.</source>
        <translation>Adding a link:
1. Choose Edit-&gt;Add Link,
    or press Ctrl+L.
2. Click two routers to make
    a link between them.</translation>
    </message>
    <message>
        <source>Perutean:
1. Pilih menu Perutean-&gt; Rute! atau klik
    pada ikon di toolbar
2. Klik pada dua router untuk melihat
    rute terdekat diantara dua router
    tersebut.</source>
        <translation>Routing:
1. Choose Routing-&gt; Route! or click
    its icon on the toolbar
2. Click two routers to see
    the shortest route between
    them.</translation>
    </message>
    <message>
        <source>Melihat tabel perutean sebuah router:
1. Klik dua kali router tersebut, atau
2. Klik kanan, pilih Properti</source>
        <translation>Seeing a router&apos;s routing table:
1. Double-click the router, or
2. Right-click, choose Properties</translation>
    </message>
    <message>
        <source>Batal</source>
        <translation>Cancel</translation>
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
        <translation>Distance</translation>
    </message>
    <message>
        <source>Kecepatan</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Tambahkan Link</source>
        <translation>Add Link</translation>
    </message>
    <message>
        <source>Properti Link</source>
        <translation>Link Properties</translation>
    </message>
    <message>
        <source>Properti Router</source>
        <translation>Router Properties</translation>
    </message>
    <message>
        <source>Nama router :</source>
        <translation>Router name :</translation>
    </message>
    <message>
        <source>Tabel Perutean</source>
        <translation>Routing Table</translation>
    </message>
    <message>
        <source>Tambahkan Router</source>
        <translation>Add Router</translation>
    </message>
    <message>
        <source>Putuskan atau sambungkan kembali router atau link terpilih tanpa menghapusnya
Putuskan/Sambungkan</source>
        <translation>Take the selected router or link down, or bring it back up, without deleting it
Take Down/Bring Up</translation>
    </message>
    <message>
        <source>Putuskan atau sambungkan kembali router atau link ini tanpa menghapusnya</source>
        <translation>Take this router or link down, or bring it back up, without deleting it</translation>
    </message>
    <message>
        <source>Sambungkan kembali semua router dan link yang diputuskan
Sambungkan Semua</source>
        <translation>Bring every router and link that is down back up
Bring All Up</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan tabel routing router terpilih
Tabel Routing</source>
        <translation>Show or hide the routing table of the selected router
Routing Table</translation>
    </message>
    <message>
        <source>Ikuti algoritma Dijkstra langkah demi langkah dari satu router
Langkah Dijkstra</source>
        <translation>Follow Dijkstra's algorithm step by step from one router
Dijkstra Steps</translation>
    </message>
    <message>
        <source>Tetapkan router berikutnya
Langkah berikutnya (F10)</source>
        <translation>Settle the next router
Next step (F10)</translation>
    </message>
    <message>
        <source>Kembali satu langkah
Langkah sebelumnya (Shift+F10)</source>
        <translation>Go back one step
Previous step (Shift+F10)</translation>
    </message>
    <message>
        <source>Jalankan langkah-langkah dengan kecepatan yang dipilih, atau jeda
Jalan/Jeda (F5)</source>
        <translation>Run the steps at the chosen pace, or pause
Run/Pause (F5)</translation>
    </message>
    <message>
        <source>Jalankan sampai semua router yang tercapai sudah tetap
Sampai akhir (Ctrl+F10)</source>
        <translation>Run until every reached router is settled
To the end (Ctrl+F10)</translation>
    </message>
    <message>
        <source>Salin langkah-langkah sejauh ini sebagai teks
Salin Langkah (Ctrl+Shift+C)</source>
        <translation>Copy the steps so far as text
Copy Steps (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>Hentikan atau lanjutkan paket yang bergerak
Jeda Animasi</source>
        <translation>Pause or resume the moving packet
Pause Animation</translation>
    </message>
    <message>
        <source>Gerakkan paket dua kali lebih cepat
Lebih Cepat</source>
        <translation>Move the packet twice as fast
Faster</translation>
    </message>
    <message>
        <source>Gerakkan paket dua kali lebih lambat
Lebih Lambat</source>
        <translation>Move the packet twice as slowly
Slower</translation>
    </message>
    <message>
        <source>Tampilkan/Sembunyikan jarak dan kecepatan setiap link
Bobot Link</source>
        <translation>Show or hide the distance and speed of every link
Link Weights</translation>
    </message>
    <message>
        <source>Tampilkan bobot setiap link sebagai satu angka (jarak dibagi kecepatan)
Bobot sebagai Angka</source>
        <translation>Show each link's weight as one number (distance divided by speed)
Weights as Numbers</translation>
    </message>
    <message>
        <source>Buka jaringan dari berkas JSON, GraphML atau GML sebagai dokumen baru
Impor Jaringan</source>
        <translation>Open a network from a JSON, GraphML or GML file as a new document
Import Network</translation>
    </message>
    <message>
        <source>Simpan jaringan sebagai berkas JSON, CSV, DOT atau GraphML
Ekspor Jaringan</source>
        <translation>Save the network as a JSON, CSV, DOT or GraphML file
Export Network</translation>
    </message>
    <message>
        <source>Tata letak semua router secara otomatis
Tata Letak Otomatis</source>
        <translation>Lay out all routers automatically
Automatic Layout</translation>
    </message>
    <message>
        <source>Impor Jaringan...</source>
        <translation>Import Network...</translation>
    </message>
    <message>
        <source>Ekspor Jaringan...</source>
        <translation>Export Network...</translation>
    </message>
    <message>
        <source>Putuskan/Sambungkan	Ctrl+K</source>
        <translation>Take Down/Bring Up	Ctrl+K</translation>
    </message>
    <message>
        <source>Sambungkan Semua</source>
        <translation>Bring All Up</translation>
    </message>
    <message>
        <source>Tabel Routing	Ctrl+T</source>
        <translation>Routing Table	Ctrl+T</translation>
    </message>
    <message>
        <source>Bobot Link</source>
        <translation>Link Weights</translation>
    </message>
    <message>
        <source>Bobot sebagai Angka</source>
        <translation>Weights as Numbers</translation>
    </message>
    <message>
        <source>Tata Letak Otomatis</source>
        <translation>Automatic Layout</translation>
    </message>
    <message>
        <source>Jeda Animasi	Space</source>
        <translation>Pause Animation	Space</translation>
    </message>
    <message>
        <source>Lebih Cepat	Ctrl+]</source>
        <translation>Faster	Ctrl+]</translation>
    </message>
    <message>
        <source>Lebih Lambat	Ctrl+[</source>
        <translation>Slower	Ctrl+[</translation>
    </message>
    <message>
        <source>Langkah Dijkstra	Ctrl+D</source>
        <translation>Dijkstra Steps	Ctrl+D</translation>
    </message>
    <message>
        <source>Langkah Berikutnya	F10</source>
        <translation>Next Step	F10</translation>
    </message>
    <message>
        <source>Langkah Sebelumnya	Shift+F10</source>
        <translation>Previous Step	Shift+F10</translation>
    </message>
    <message>
        <source>Jalan/Jeda Langkah	F5</source>
        <translation>Run/Pause Steps	F5</translation>
    </message>
    <message>
        <source>Sampai Akhir	Ctrl+F10</source>
        <translation>To the End	Ctrl+F10</translation>
    </message>
    <message>
        <source>Salin Langkah	Ctrl+Shift+C</source>
        <translation>Copy Steps	Ctrl+Shift+C</translation>
    </message>
    <message>
        <source>Take Down</source>
        <translation>Take Down</translation>
    </message>
</context>
<context>
    <name>RouteSummary</name>
    <message>
        <source>,</source>
        <comment>decimal separator of the cost</comment>
        <translation>.</translation>
    </message>
    <message numerus="yes">
        <source>Rute %1 → %2: %n link, biaya %3</source>
        <translation>
            <numerusform>Route %1 → %2: %n link, cost %3</numerusform>
            <numerusform>Route %1 → %2: %n links, cost %3</numerusform>
        </translation>
    </message>
    <message>
        <source>Rute %1 → %2: %3 link, biaya %4 (sebelumnya: %5 link, biaya %6)</source>
        <translation>Route %1 → %2: %3 links, cost %4 (before: %5 links, cost %6)</translation>
    </message>
    <message>
        <source>Rute %1 → %2: tidak ada rute (sebelumnya: %3 link, biaya %4)</source>
        <translation>Route %1 → %2: no route (before: %3 links, cost %4)</translation>
    </message>
    <message>
        <source>Rute %1 → %2: %3 link, biaya %4 (sebelumnya: tidak ada rute)</source>
        <translation>Route %1 → %2: %3 links, cost %4 (before: no route)</translation>
    </message>
    <message>
        <source>Rute %1 → %2: tidak ada rute</source>
        <translation>Route %1 → %2: no route</translation>
    </message>
</context>
<context>
    <name>RouterException</name>
    <message>
        <source>Unknown Error</source>
        <translation>Unknown Error</translation>
    </message>
    <message>
        <source>Nama sudah digunakan</source>
        <translation>The name is already in use</translation>
    </message>
    <message>
        <source>Nama tidak valid, seharusnya ([A-Z],[a-z],[0-9])*</source>
        <translation>The name is not valid, it should be ([A-Z],[a-z],[0-9])*</translation>
    </message>
    <message>
        <source>Jarak Router terlalu dekat</source>
        <translation>The routers are too close together</translation>
    </message>
    <message>
        <source>Link ke Router tidak ditemukan</source>
        <translation>The link&apos;s router was not found</translation>
    </message>
    <message>
        <source>Jumlah Router tidak valid!</source>
        <translation>The number of routers is not valid!</translation>
    </message>
</context>
<context>
    <name>StepPanel</name>
    <message>
        <source>Langkah</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Router</source>
        <translation>Router</translation>
    </message>
    <message>
        <source>Biaya</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Jumlah Link</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Lewat</source>
        <translation>Via</translation>
    </message>
    <message>
        <source>Langkah Dijkstra</source>
        <translation>Dijkstra Steps</translation>
    </message>
    <message>
        <source>◀ Kembali</source>
        <translation>◀ Back</translation>
    </message>
    <message>
        <source>Berikutnya ▶</source>
        <translation>Next ▶</translation>
    </message>
    <message>
        <source>Jalan/Jeda</source>
        <translation>Run/Pause</translation>
    </message>
    <message>
        <source>Sampai Akhir</source>
        <translation>To the End</translation>
    </message>
    <message>
        <source>Salin</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Langkah per detik:</source>
        <translation>Steps per second:</translation>
    </message>
    <message>
        <source>Berapa langkah per detik yang dijalankan Jalan/Jeda (F5)</source>
        <translation>How many steps per second Run/Pause (F5) takes</translation>
    </message>
</context>
</TS>
