#pragma once

#include <QDialog>

namespace orvi {

// The language chooser of the first start. The program carries it itself, since no language
// module is loaded yet: one button per language, each storing its language and closing.
class CLanguageDlg final : public QDialog {
    Q_OBJECT

public:
    // The chooser's control numbers: one push button per language index.
    static constexpr int kFirstButton = 32768;

    // The chooser with its three buttons, modal, with no close box.
    explicit CLanguageDlg(QWidget* parent = nullptr);
};

} // namespace orvi
