#pragma once

namespace lumo {

class DataManager;
class PopUpManager;
class SaveGuard;
class SceneObject;

// Lays out what the player is told about saving, on the child stack (over every other screen): the
// notice that progress cannot be saved now, the short one that it is saved again, and the question
// asked when the window closes with an unsaved change (its "Keluar" and "Batal" buttons); then puts
// the guard that shows them and answers close requests on `holder`.
class SaveWarningsBuilder {
public:
    static SaveGuard& Build(SceneObject& holder, PopUpManager& child, DataManager& data);

    static constexpr const char* kFailingTitle = "GAGAL MENYIMPAN";
    static constexpr const char* kFailingText = "Progres tidak dapat disimpan. Periksa ruang penyimpanan.";
    static constexpr const char* kSavedAgainTitle = "TERSIMPAN";
    static constexpr const char* kSavedAgainText = "Progres tersimpan kembali.";
    static constexpr const char* kQuitQuestion = "Progres belum tersimpan. Tetap keluar?";
};

} // namespace lumo
