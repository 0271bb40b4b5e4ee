#include "SetAsideNotice.h"

#include <QFile>
#include <QMessageBox>

namespace orvi {

void ShowSetAsideNotice(QWidget& parent, const ViewStrings& strings, const std::string& where) {
    if (!strings.savedGameSetAside) {
        return;
    }
    const QString place = QFile::decodeName(QByteArray::fromStdString(where));
    // Opened, not run: the tick that saved the game goes on underneath.
    auto* box = new QMessageBox(QMessageBox::Warning, parent.window()->windowTitle(),
                                strings.savedGameSetAside->arg(place), QMessageBox::Ok, &parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace orvi
