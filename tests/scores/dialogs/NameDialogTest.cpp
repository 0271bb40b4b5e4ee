// The name dialog built from the English module, driven as the player would.

#include "CNameDlg.h"
#include "DialogDriver.h"
#include "LanguageModule.h"
#include "ModuleFolder.h"
#include "ModuleIds.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace orvi {
namespace {

using lang::LanguageModule;
using test::ControlOf;
using test::DialogDriver;

class NameDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.Load(QStringLiteral("OrviENU"), ModuleFolders()))
            << module.Error().toStdString();
    }

    static QLineEdit* Edit(QWidget& dialog) {
        return ControlOf<QLineEdit>(dialog, lang::kNameEdit);
    }
    static void Press(QWidget& dialog, QDialogButtonBox::StandardButton which) {
        dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    }

    LanguageModule module;
};

struct Answer {
    QDialogButtonBox::StandardButton button;
    bool confirmed;
    const char* name; // what Name() says after the dialog
};

class NameDialogAnswerTest : public NameDialogTest, public ::testing::WithParamInterface<Answer> {};

} // namespace

// Breaks if the offered name is not in the field, typing goes past twenty characters, or the
// dialog's answer is not the edited name after OK and the offered one after Cancel.
TEST_P(NameDialogAnswerTest, OfferedNameIsEditedAndConfirmedOrDropped) {
    const Answer& a = GetParam();
    CNameDlg dialog(nullptr, module, 120, QStringLiteral("Bo"));
    QString shown;
    DialogDriver driver;
    driver.Then([&](QWidget& modal) {
        shown = Edit(modal)->text();
        Edit(modal)->clear();
        QTest::keyClicks(Edit(modal), QStringLiteral("Ann Abcdefghijklmnopqrstuvwxyz"));
        Press(modal, a.button);
    });
    EXPECT_EQ(dialog.DoModal(), a.confirmed);
    EXPECT_EQ(shown, QStringLiteral("Bo"));
    EXPECT_EQ(dialog.Name(), QString::fromLatin1(a.name));
    EXPECT_EQ(driver.StepsLeft(), 0U);
}

INSTANTIATE_TEST_SUITE_P(OkAndCancel, NameDialogAnswerTest,
                         ::testing::Values(Answer{QDialogButtonBox::Ok, true,
                                                  "Ann Abcdefghijklmnop"},
                                           Answer{QDialogButtonBox::Cancel, false, "Bo"}),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             return std::string(info.param.confirmed ? "Ok" : "Cancel");
                         });

// Breaks if a stored name longer than twenty characters is cut unseen, or passes OK without the
// warning that keeps the dialog open with the whole text selected for shortening.
TEST_F(NameDialogTest, ATooLongOfferedNameMustBeShortenedBeforeOk) {
    const QString longName = QStringLiteral("Abcdefghijklmnopqrstuvwxy");
    CNameDlg dialog(nullptr, module, 120, longName);
    QString shown;
    QString warning;
    bool stillOpen = false;
    QString selected;
    DialogDriver driver;
    driver
        .Then([&](QWidget& modal) {
            shown = Edit(modal)->text();
            Press(modal, QDialogButtonBox::Ok);
            stillOpen = modal.isVisible();
            selected = Edit(modal)->selectedText();
            Edit(modal)->setText(longName.left(20));
            Press(modal, QDialogButtonBox::Ok);
        })
        .Then([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            warning = box->text();
            box->accept();
        });
    EXPECT_TRUE(dialog.DoModal());
    EXPECT_EQ(shown, longName);
    EXPECT_EQ(warning, QStringLiteral("Enter no more than 20 characters."));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(selected, longName);
    EXPECT_EQ(dialog.Name(), longName.left(20));
}

// Breaks if an empty or blank name is refused or trimmed.
TEST_F(NameDialogTest, AnEmptyOrBlankNameIsTakenAsItStands) {
    for (const QString& typed : {QString(), QStringLiteral("  ")}) {
        CNameDlg dialog(nullptr, module, 120, QStringLiteral("Bo"));
        DialogDriver driver;
        driver.Then([&](QWidget& modal) {
            Edit(modal)->setText(typed);
            Press(modal, QDialogButtonBox::Ok);
        });
        EXPECT_TRUE(dialog.DoModal());
        EXPECT_EQ(dialog.Name(), typed);
    }
}

// Breaks if the dialog does not say which score the name is for, in every language.
TEST_F(NameDialogTest, ItShowsTheScoreTheNameIsFor) {
    for (const char* name : lang::kModuleNames) {
        LanguageModule language;
        ASSERT_TRUE(language.Load(QString::fromLatin1(name), ModuleFolders()));
        CNameDlg dialog(nullptr, language, 4711, QStringLiteral("Bo"));
        ASSERT_NE(dialog.Dialog(), nullptr) << name;
        const auto* label = ControlOf<QLabel>(*dialog.Dialog(), lang::kNameScoreLabel);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->text().contains(QStringLiteral("4711"))) << name;
        EXPECT_EQ(label->text(), language.String(lang::kNameDialogScore).arg(4711)) << name;
    }
}

} // namespace orvi
