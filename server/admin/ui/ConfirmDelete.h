#pragma once

// The editors' one deletion question ("Danışma" / "Kayıt Silme Onayı" /
// "Bu Kayıt Silinecektir. Emin misiniz?" with "Evet" and "Hayır"): true only
// when "Evet" was pressed; closing the window answers no. GUI thread.

namespace vl::server {

bool ConfirmDelete();

} // namespace vl::server
