// Every dialog in every language, shown offscreen as the player sees it: no label, button, box
// or column caption is cut. Set ORVI_DIALOG_SHOTS to a folder to keep a picture of each.
#include "CHighScoreDlg.h"
#include "CNameDlg.h"
#include "HighScores.h"
#include "LanguageModule.h"
#include "ModuleIds.h"
#include "SettingsSandbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace orvi;

namespace {

using lang::LanguageModule;

// What a combo box needs to show its longest item whole, whatever its own sizing policy.
int WidthForItems(const QComboBox& box) {
    QComboBox probe;
    probe.setFont(box.font());
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < box.count(); ++i) {
        probe.addItem(box.itemText(i));
    }
    return probe.sizeHint().width();
}

void ExpectTextsFit(QDialog& dialog, const std::string& where) {
    dialog.show();
    QApplication::processEvents();
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) {
            continue;
        }
        if (label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << where << ": label " << label->text().toStdString();
        } else {
            EXPECT_GE(label->width(), label->sizeHint().width())
                << where << ": label " << label->text().toStdString();
        }
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->sizeHint().width())
                << where << ": button " << button->text().toStdString();
        }
    }
    for (const QComboBox* box : dialog.findChildren<QComboBox*>()) {
        EXPECT_GE(box->width(), WidthForItems(*box))
            << where << ": box " << box->objectName().toStdString();
    }
    for (const QTreeWidget* list : dialog.findChildren<QTreeWidget*>()) {
        const QHeaderView* header = list->header();
        const QFontMetrics metrics(header->font());
        for (int column = 0; column < list->columnCount(); ++column) {
            const QString caption = list->headerItem()->text(column);
            EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(caption))
                << where << ": column " << caption.toStdString();
        }
    }
    if (const QByteArray folder = qgetenv("ORVI_DIALOG_SHOTS"); !folder.isEmpty()) {
        dialog.grab().save(QDir(QString::fromLocal8Bit(folder))
                               .filePath(QString::fromStdString(where) + QStringLiteral(".png")));
    }
    dialog.hide();
}

class DialogTextsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.Load(QString::fromLatin1(GetParam()), {QStringLiteral(ORVI_MODULE_DIR)}))
            << module.Error().toStdString();
        for (HighScoreTable& table : tables) {
            table.assign(kHighScoreCapacity,
                         CPlayer{QStringLiteral("Wwwwwwwwwwwwwwwwwwww"), 2147483647, 0});
        }
    }
    std::string Where(const char* dialog) const { return std::string(GetParam()) + "-" + dialog; }

    test::SettingsSandbox sandbox;
    LanguageModule module;
    HighScoreTables tables;
};

} // namespace

// Breaks if a plain dialog of the module cuts a text of its own.
TEST_P(DialogTextsTest, TheModulesOwnDialogsFitTheirTexts) {
    for (const int id : {lang::kAboutDialog, lang::kOptionsDialog}) {
        const std::unique_ptr<QDialog> dialog = module.LoadDialog(id, nullptr);
        ASSERT_NE(dialog, nullptr) << id;
        ExpectTextsFit(*dialog, Where(std::to_string(id).c_str()));
    }
}

// Breaks if the high-score dialog is sized before its game types are in, or cuts its publish
// button in any of the texts that button takes.
TEST_P(DialogTextsTest, TheHighScoreDialogFitsEveryGameTypeAndPublishText) {
    CHighScoreDlg dialog(nullptr, module, tables, QString(), GameType::Standard, 120,
                         QStringLiteral("Bo"), ServiceEndpoint{});
    ASSERT_TRUE(dialog.IsBuilt());
    ExpectTextsFit(*dialog.Dialog(), Where("102"));
    auto* publish = LanguageModule::Control<QPushButton>(dialog.Dialog(), lang::kPublishButton);
    for (const int text : {lang::kCannotPublish, lang::kPublished}) {
        publish->setText(module.String(text));
        ExpectTextsFit(*dialog.Dialog(), Where(("102-" + std::to_string(text)).c_str()));
    }
}

// Breaks if the name dialog cuts its prompt or its score.
TEST_P(DialogTextsTest, TheNameDialogFitsItsPromptAndScore) {
    CNameDlg dialog(nullptr, module, 2147483647, QStringLiteral("Bo"));
    ASSERT_NE(dialog.Dialog(), nullptr);
    ExpectTextsFit(*dialog.Dialog(), Where("103"));
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, DialogTextsTest, ::testing::ValuesIn(lang::kModuleNames));
