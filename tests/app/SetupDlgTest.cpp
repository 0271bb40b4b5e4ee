// The custom-game dialog: the buttons it opens with, the game its choice makes, Cancel, and the
// values every module's template offers.
#include "AppFixture.h"
#include "CSetupDlg.h"
#include "GamePresets.h"
#include "LanguageModule.h"
#include "ModuleIds.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>

using namespace orvi;
using namespace orvi::test;
namespace cmd = orvi::lang::cmd;

namespace {

using lang::LanguageModule;

// Board, kinds, line, added: the dialog's four groups in the order of their first controls.
struct Choice {
    int boardSize;
    int gemTypes;
    int lineSize;
    int addCount;
};

// The position in this table is the group number used by Values, Selected and Select, so the order
// here, in kFirstValues and in Values must stay the same.
constexpr int kGroups[4] = {lang::kBoardSizeGroup, lang::kGemTypesGroup, lang::kLineSizeGroup,
                            lang::kAddCountGroup};
// The value of a group's first button; each later button stands for one more. Board size 15 sits
// at position 10, so that group starts at 5.
constexpr int kFirstValues[4] = {CSetupDlg::kFirstBoardSize, CSetupDlg::kFirstGemTypes,
                                 CSetupDlg::kFirstLineSize, CSetupDlg::kFirstAddCount};

// The group must be 0 to 3; nothing checks it.
int Values(const Choice& c, int group) {
    const int v[4] = {c.boardSize, c.gemTypes, c.lineSize, c.addCount};
    return v[group];
}

// The value the selected button of each group stands for; -1 when none is selected.
Choice Selected(const QWidget* dialog) {
    int v[4] = {-1, -1, -1, -1};
    for (int g = 0; g < 4; ++g) {
        const QList<QRadioButton*> buttons = LanguageModule::RadioGroup(dialog, kGroups[g]);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked()) {
                // With a first board size of 5, the button at position 4 gives 9.
                v[g] = kFirstValues[g] + static_cast<int>(i);
            }
        }
    }
    return {v[0], v[1], v[2], v[3]};
}

void Select(QWidget* dialog, const Choice& c) {
    for (int g = 0; g < 4; ++g) {
        // The value must be one the group offers, since the position is used unchecked: board size
        // 9 clicks position 9 - 5 = 4.
        LanguageModule::RadioGroup(dialog, kGroups[g])[Values(c, g) - kFirstValues[g]]->click();
    }
}

void Press(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

} // namespace

// During a standard game the dialog opens on 9, 7, 5 and 3.
TEST_F(AppTest, TheOptionsDialogOpensOnTheCurrentGame) {
    StartProgram();
    // Starts as zeros, so the checks below fail if the dialog never opened and nothing was read
    // from it.
    Choice shown{};
    // Set up before the command, because the dialog is read and closed while OnCommand is still
    // running.
    const DialogDriver cancel([&](QWidget& dialog) {
        EXPECT_FALSE(View().TickTimerRunning());
        shown = Selected(&dialog);
        Press(&dialog, QDialogButtonBox::Cancel);
    });
    frame->OnCommand(cmd::kCustomGame);
    EXPECT_EQ(shown.boardSize, 9);
    EXPECT_EQ(shown.gemTypes, 7);
    EXPECT_EQ(shown.lineSize, 5);
    EXPECT_EQ(shown.addCount, 3);
}

// OK applies the chosen game, never a hard one, and restarts even with the same values.
TEST_F(AppTest, OkStartsTheGameTheChosenValuesMake) {
    struct Case {
        int startWith; // a preset command
        Choice choice;
        GameType type;
        int checked; // the command that shows the check mark
    };
    // The hard game has to come back as the standard one from 9, 7, 5 and 3, and 10 matches no
    // preset, so it makes a custom game. The last case changes no value and still has to restart.
    const Case cases[] = {
        {cmd::kStandardGame, {9, 6, 5, 3}, GameType::SixKinds, cmd::kSixKindsGame},
        {cmd::kHardGame, {9, 7, 5, 3}, GameType::Standard, cmd::kStandardGame},
        {cmd::kStandardGame, {5, 7, 3, 2}, GameType::Small, cmd::kSmallGame},
        {cmd::kStandardGame, {15, 7, 5, 3}, GameType::Large, cmd::kLargeGame},
        {cmd::kStandardGame, {10, 7, 5, 3}, GameType::Custom, cmd::kCustomGame},
        {cmd::kStandardGame, {9, 7, 5, 3}, GameType::Standard, cmd::kStandardGame},
    };
    StartProgram();
    for (const Case& c : cases) {
        frame->OnCommand(c.startWith);
        // The preset's own start has to be over first; otherwise the FlyOut phase checked below
        // could be its doing and not OK's.
        RunToFirstMove();
        const DialogDriver ok([&](QWidget& dialog) {
            Select(&dialog, c.choice);
            Press(&dialog, QDialogButtonBox::Ok);
        });
        frame->OnCommand(cmd::kCustomGame);
        EXPECT_EQ(Session().board.gameType, c.type) << c.choice.boardSize;
        EXPECT_TRUE(ActionOf(c.checked).isChecked());
        EXPECT_EQ(Session().turn.phase, TurnPhase::FlyOut) << "a new game is on its way";
        EXPECT_TRUE(View().TickTimerRunning());
        const GameParameters stored = ReadGameParameters();
        // The parameters take the added count before the line length, the reverse of Choice: {5,
        // 7, 3, 2} is stored as 5, 7, 2, 3. The closing false must hold after the hard game too.
        EXPECT_EQ(stored,
                  (GameParameters{c.choice.boardSize, c.choice.gemTypes, c.choice.addCount,
                                  c.choice.lineSize, GameParameters::kDefaultJokerStep, false}));
        RunToFirstMove();
        EXPECT_EQ(Session().board.params.boardSize, c.choice.boardSize);
    }
}

TEST_F(AppTest, CancelLeavesGameAndSettingsAsTheyWere) {
    StartProgram();
    frame->OnCommand(cmd::kSmallGame);
    RunToFirstMove();
    // Read after the small game is chosen, so that whatever this command stores is already in it.
    // A missing file counts as empty.
    const QByteArray settings = sandbox_.ReadSettingsFile().value_or("");
    const DialogDriver cancel([&](QWidget& dialog) {
        // All four differ from the small game's 5, 7, 3 and 2, so a value that slipped through
        // would show.
        Select(&dialog, {12, 9, 4, 1});
        Press(&dialog, QDialogButtonBox::Cancel);
    });
    frame->OnCommand(cmd::kCustomGame);
    // A restart would show FlyOut here.
    EXPECT_EQ(Session().turn.phase, TurnPhase::Idle);
    EXPECT_EQ(Session().board.gameType, GameType::Small);
    EXPECT_EQ(sandbox_.ReadSettingsFile().value_or(""), settings);
    EXPECT_TRUE(View().TickTimerRunning());
}

// The members are positions until OK and values after it.
TEST(CSetupDlgMembers, PositionsBecomeValuesOnOk) {
    const LanguageModule module;
    CSetupDlg dialog(module);
    // The added count 2 comes before the line length 3. Positions count from each group's first
    // value: 15 - 5 = 10, 7 - 3 = 4, 3 - 3 = 0 and 2 - 1 = 1.
    dialog.SetFrom({15, 7, 2, 3, 50, true});
    EXPECT_EQ(dialog.boardSizeIndex, 10);
    EXPECT_EQ(dialog.gemTypesIndex, 4);
    EXPECT_EQ(dialog.lineSizeIndex, 0);
    EXPECT_EQ(dialog.addCountIndex, 1);
    dialog.OnOK();
    // The 50 is handed in again because no group of the dialog offers it, and the true given to
    // SetFrom comes out as false.
    EXPECT_EQ(dialog.Chosen(50), (GameParameters{15, 7, 2, 3, 50, false}));
}

// The parameter is an index into kModuleNames.
class OptionsTemplate : public ::testing::TestWithParam<int> {};

// Each group offers every preset's value and nothing beyond the rules' limits.
TEST_P(OptionsTemplate, EveryGroupOffersThePresetsWithinTheLimits) {
    LanguageModule module;
    ASSERT_TRUE(module.Load(lang::kModuleNames[GetParam()], {QStringLiteral(ORVI_MODULE_DIR)}));
    const std::unique_ptr<QDialog> dialog = module.LoadDialog(lang::kOptionsDialog, nullptr);
    ASSERT_NE(dialog, nullptr);
    // In the order of kGroups.
    const int limits[4] = {15, 16, 15, 225};
    for (int g = 0; g < 4; ++g) {
        const int count =
            static_cast<int>(LanguageModule::RadioGroup(dialog.get(), kGroups[g]).size());
        ASSERT_GT(count, 0);
        // Eleven board sizes starting at 5 end at 5 + 11 - 1 = 15, exactly the limit.
        const int last = kFirstValues[g] + count - 1;
        EXPECT_LE(last, limits[g]) << "group " << kGroups[g];
        for (const GamePreset& p : kGamePresets) {
            const Choice c{p.boardSize, p.gemTypes, p.lineSize, p.addCount};
            EXPECT_LE(Values(c, g), last) << "group " << kGroups[g] << ", preset " << p.command;
            EXPECT_GE(Values(c, g), kFirstValues[g]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryModule, OptionsTemplate, ::testing::Values(0, 1, 2));
