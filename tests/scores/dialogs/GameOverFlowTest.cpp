// The end of a game: a game is played to its end, headless, and the flow that follows is
// driven through the real dialogs, as the player would answer them.

#include "GameOverFlow.h"

#include "BoardText.h"
#include "DialogDriver.h"
#include "GameSettings.h"
#include "LanguageModule.h"
#include "LoopbackServer.h"
#include "ModuleFolder.h"
#include "ModuleIds.h"
#include "RecordingOutside.h"
#include "SettingsSandbox.h"
#include "SmallDisk.h"
#include "SoapPeer.h"
#include "TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>

namespace orvi {
namespace {

using lang::LanguageModule;
using test::ControlOf;
using test::DialogDriver;
using test::RecordingOutside;

constexpr int kTickMs = 16;
constexpr GameType kType = GameType::Standard;

// The first line of a list, its three texts.
QStringList FirstLine(const QWidget& dialog) {
    const QTreeWidgetItem* item = ControlOf<QTreeWidget>(dialog, lang::kScoreList)->topLevelItem(0);
    return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList();
}

// What the high-score dialog showed when it opened.
struct Opened {
    bool local = false;
    int gameType = -1;
    bool publishVisible = false;
    QStringList firstLine;
};

Opened Look(const QWidget& dialog) {
    return {ControlOf<QRadioButton>(dialog, lang::kLocalButton)->isChecked(),
            ControlOf<QComboBox>(dialog, lang::kGameTypeBox)->currentIndex(),
            !ControlOf<QPushButton>(dialog, lang::kPublishButton)->isHidden(), FirstLine(dialog)};
}

class GameOverFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.Load(QStringLiteral("OrviENU"), ModuleFolders()))
            << module.Error().toStdString();
        sandbox.WriteSettingsFile("[Settings]\nLastPlayer=Bo\nPublishingKey=k3y\n");
        outside.savePath = folder.File("Orvi.sav");
        outside.session = &session;
        session.SetClientSize(960, 800);
        flow.LoadTables();
        flow.SetDialogs(module, nullptr);
        flow.SetServiceEndpoint(test::LoopbackServer::NobodyListening());
        // As the program starts a game: the best score follows the game type it turns out to be.
        session.StartGame();
        session.PlaceUnshownBoard(session.layout.pictureHeight);
        flow.TakeBestScoreOfCurrentType();
        RunUntil(TurnPhase::Idle);
    }

    void RunUntil(TurnPhase phase) {
        for (int i = 0; i < 4000 && session.turn.phase != phase; ++i) {
            outside.now += kTickMs;
            session.Tick();
        }
        ASSERT_EQ(session.turn.phase, phase);
    }

    // Fills the board but for three holes and makes the last move, which ends the game with
    // `score` once its gems have dropped; the end is handed to the flow, as the program does.
    void PlayToTheEnd(int score) {
        test::LayOutSession(session, test::StripedRows());
        session.board.jokers = 0;
        session.board.score = score;
        session.ActivateCell({1, 0});
        session.ActivateCell({0, 0});
        ASSERT_EQ(session.turn.phase, TurnPhase::GemMoving);
        outside.gameOvers.clear();
        RunUntil(TurnPhase::GameOver);
        ASSERT_EQ(outside.gameOvers, std::vector<int32_t>{score});
        flow.OnGameOver(score);
    }

    // The settings file as text.
    QString Settings() const {
        return QString::fromUtf8(sandbox.ReadSettingsFile().value_or(QByteArray()));
    }

    // The high-score dialog: notes what it showed and closes it.
    DialogDriver::Step LookAtTable(std::optional<Opened>& opened) {
        return [&opened](QWidget& modal) {
            opened = Look(modal);
            qobject_cast<QDialog*>(&modal)->reject();
        };
    }

    // The ending music asked for, each as (sound, looping).
    std::vector<std::pair<Sound, bool>> EndingMusic() const {
        std::vector<std::pair<Sound, bool>> music;
        for (size_t i = 0; i < outside.sounds.size(); ++i) {
            const Sound s = outside.sounds[i];
            if (s == Sound::GameOverWon || s == Sound::GameOverLost) {
                music.emplace_back(s, outside.loops[i]);
            }
        }
        return music;
    }

    // The name dialog: notes what it offered, types `name` and answers with `button`.
    DialogDriver::Step AnswerName(const QString& name, QDialogButtonBox::StandardButton button) {
        return [this, name, button](QWidget& modal) {
            QLineEdit* edit = ControlOf<QLineEdit>(modal, lang::kNameEdit);
            ASSERT_NE(edit, nullptr) << "the name dialog comes first";
            offered = edit->text();
            edit->setText(name);
            modal.findChild<QDialogButtonBox*>()->button(button)->click();
        };
    }

    test::SettingsSandbox sandbox;
    test::TempFolder folder{"game-over"};
    LanguageModule module;
    RecordingOutside outside;
    GameSession session{outside};
    GameOverFlow flow{session, outside};
    QString offered;
};

// One way a game can end, and how the player answers the name dialog if it opens.
struct Ending {
    const char* what;
    int score;
    bool soundOn;
    std::optional<QDialogButtonBox::StandardButton> answer; // none: no dialog may open
};

class EndingTest : public GameOverFlowTest, public ::testing::WithParamInterface<Ending> {};

} // namespace

// Breaks if a finished game plays the wrong music or plays it with the sound off, asks for a
// name without a place in the table, or if the name, the table, the settings file, the best
// score or the high-score dialog do not follow the player's answer.
TEST_P(EndingTest, FollowsTheScoreAndThePlayersAnswer) {
    const Ending& e = GetParam();
    const bool ranks = e.answer.has_value();
    const bool confirmed = ranks && *e.answer == QDialogButtonBox::Ok;
    session.SetSoundOn(e.soundOn);
    flow.SetBestScore(123);
    std::optional<Opened> opened;
    DialogDriver driver;
    if (ranks) {
        driver.Then(AnswerName(QStringLiteral("Ann"), *e.answer)).Then([&](QWidget& modal) {
            opened = Look(modal);
            qobject_cast<QDialog*>(&modal)->reject();
        });
    }
    PlayToTheEnd(e.score);

    EXPECT_EQ(driver.Unexpected(), 0);
    EXPECT_EQ(driver.StepsLeft(), 0U);
    std::vector<std::pair<Sound, bool>> music;
    if (e.soundOn) {
        music.emplace_back(ranks ? Sound::GameOverWon : Sound::GameOverLost, true);
    }
    EXPECT_EQ(EndingMusic(), music);

    const HighScoreTable& table = TableOf(flow.Tables(), kType);
    const QString settings = QString::fromUtf8(sandbox.ReadSettingsFile().value_or(""));
    if (!ranks) {
        EXPECT_FALSE(opened.has_value());
        EXPECT_EQ(flow.BestScore(), 123) << "untouched without dialogs";
        EXPECT_EQ(table[0].score, 0);
        EXPECT_FALSE(settings.contains(QStringLiteral("[Player11]")));
        return;
    }
    EXPECT_EQ(offered, QStringLiteral("Bo")) << "the name last entered is offered";
    ASSERT_TRUE(opened.has_value());
    EXPECT_TRUE(opened->local);
    EXPECT_EQ(opened->gameType, static_cast<int>(kType));
    EXPECT_TRUE(opened->publishVisible);
    if (confirmed) {
        EXPECT_EQ(table[0].name, QStringLiteral("Ann"));
        EXPECT_EQ(table[0].score, e.score);
        EXPECT_EQ(opened->firstLine, (QStringList{"1", "Ann", QString::number(e.score)}));
        EXPECT_TRUE(settings.contains(QStringLiteral("[Player11]\nName=Ann\nScore=77\nGameType=1")))
            << settings.toStdString();
        EXPECT_TRUE(settings.contains(QStringLiteral("LastPlayer=Ann")));
        EXPECT_EQ(flow.BestScore(), e.score);
    } else {
        EXPECT_EQ(table[0].score, 0);
        EXPECT_EQ(opened->firstLine, (QStringList{"1", "", "0"}));
        EXPECT_FALSE(settings.contains(QStringLiteral("Ann")));
        EXPECT_TRUE(settings.contains(QStringLiteral("LastPlayer=Bo")));
        EXPECT_EQ(flow.BestScore(), 0) << "the best of the table";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnding, EndingTest,
    ::testing::Values(Ending{"RanksAndIsNamed", 77, true, QDialogButtonBox::Ok},
                      Ending{"RanksAndTheNameIsCancelled", 77, true, QDialogButtonBox::Cancel},
                      Ending{"RanksWithTheSoundOff", 77, false, QDialogButtonBox::Ok},
                      Ending{"DoesNotRank", 0, true, std::nullopt},
                      Ending{"DoesNotRankWithTheSoundOff", 0, false, std::nullopt}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.what); });

// Breaks if a game played to its end cannot be published from the dialog that follows, under
// the name entered (or the one offered, when the name dialog was cancelled, cut to what the name
// dialog would take), with the score, the key from the settings and the game type, and then read
// back from the service.
TEST_F(GameOverFlowTest, AFinishedGameIsPublishedAndReadBackUnderItsName) {
    struct Case {
        QDialogButtonBox::StandardButton button;
        QString remembered;
        QString name; // as published
    };
    const std::vector<Case> cases = {
        {QDialogButtonBox::Ok, QStringLiteral("Bo"), QStringLiteral("Ann")},
        {QDialogButtonBox::Cancel, QStringLiteral("Bo"), QStringLiteral("Bo")},
        {QDialogButtonBox::Cancel, QStringLiteral("Bartholomew Longname-Smith"),
         QStringLiteral("Bartholomew Longname")},
    };
    for (const auto& [button, remembered, name] : cases) {
        SCOPED_TRACE(remembered.toStdString() + " " + name.toStdString());
        WriteLastPlayerName(remembered);
        test::SoapPeer peer(R"({"1": [{"Name": "Zed", "HighScore": 900}]})");
        ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
        flow.SetServiceEndpoint(peer.Endpoint());
        QStringList online;
        QString label;
        DialogDriver driver;
        driver.Then(AnswerName(QStringLiteral("Ann"), button)).Then([&](QWidget& modal) {
            QTreeWidget* list = ControlOf<QTreeWidget>(modal, lang::kScoreList);
            ControlOf<QPushButton>(modal, lang::kPublishButton)->click();
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                online << list->topLevelItem(i)->text(1) + QLatin1Char('=') +
                              list->topLevelItem(i)->text(2);
            }
            label = ControlOf<QPushButton>(modal, lang::kPublishButton)->text();
            qobject_cast<QDialog*>(&modal)->reject();
        });
        session.RequestNewGame();
        RunUntil(TurnPhase::Idle);
        PlayToTheEnd(77);
        EXPECT_EQ(driver.StepsLeft(), 0U);
        EXPECT_EQ(online, (QStringList{"Zed=900", name + "=77"}));
        EXPECT_EQ(label, module.String(lang::kPublished));
        const std::vector<QJsonObject> calls = peer.Calls(3);
        ASSERT_EQ(calls.size(), 3U);
        const QJsonObject args = calls[1][u"args"].toObject();
        EXPECT_EQ(calls[1][u"call"].toString(), QStringLiteral("PublisHighScore"));
        EXPECT_EQ(args[u"name"].toString(), name);
        EXPECT_EQ(args[u"highScore"].toInt(), 77);
        EXPECT_EQ(args[u"key"].toString(), QStringLiteral("k3y"));
        EXPECT_EQ(args[u"gameType"].toInt(-1), static_cast<int>(kType));
    }
}

// Breaks if a score whose name dialog ends because the window closes under it (as when the
// session ends) is taken for a declined one, or if the next start does not ask for the name
// again and put the score into the table it was earned in.
TEST_F(GameOverFlowTest, AScoreWaitsThroughAnEndingDuringItsNameForTheNextStart) {
    QWidget window;
    window.show();
    flow.SetDialogs(module, &window);
    {
        DialogDriver closing([&](QWidget& modal) {
            EXPECT_TRUE(Settings().contains(QStringLiteral("PendingScore=77\nPendingGameType=1")))
                << "kept while the name is asked for: " << Settings().toStdString();
            window.close();
            qobject_cast<QDialog*>(&modal)->reject();
        });
        PlayToTheEnd(77);
        EXPECT_EQ(closing.StepsLeft(), 0U);
        EXPECT_EQ(closing.Unexpected(), 0) << "no table while the program closes";
    }
    EXPECT_TRUE(flow.EntryPending());
    EXPECT_EQ(TableOf(flow.Tables(), kType)[0].score, 0);
    EXPECT_FALSE(Settings().contains(QStringLiteral("[Player11]")));

    // The next start, after another game type was chosen.
    session.ApplyGameParameters({.boardSize = 15});
    RunUntil(TurnPhase::Idle);
    window.show();
    GameOverFlow next{session, outside};
    next.LoadTables();
    next.SetDialogs(module, &window);
    ASSERT_TRUE(next.EntryPending());
    std::optional<Opened> opened;
    DialogDriver asked;
    asked.Then(AnswerName(QStringLiteral("Cy"), QDialogButtonBox::Ok)).Then(LookAtTable(opened));
    next.FinishPendingEntry();
    EXPECT_EQ(asked.StepsLeft(), 0U);
    EXPECT_EQ(asked.Unexpected(), 0);
    EXPECT_EQ(offered, QStringLiteral("Bo"));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->gameType, static_cast<int>(kType)) << "the table the score was earned in";
    EXPECT_EQ(opened->firstLine, (QStringList{"1", "Cy", "77"}));
    EXPECT_FALSE(next.EntryPending());
    EXPECT_TRUE(Settings().contains(QStringLiteral("[Player11]\nName=Cy\nScore=77\nGameType=1")))
        << Settings().toStdString();
    EXPECT_FALSE(Settings().contains(QStringLiteral("Pending")));
    EXPECT_EQ(ReadLastPlayerName(), QStringLiteral("Cy"));
}

// Breaks if a waiting score is lost, or waits for ever, where no dialog can ask for its name:
// it takes the name entered last.
TEST_F(GameOverFlowTest, WithoutDialogsAWaitingScoreTakesTheNameEnteredLast) {
    sandbox.WriteSettingsFile("[Settings]\nLastPlayer=Bo\nPendingScore=60\nPendingGameType=4\n");
    GameOverFlow start{session, outside};
    start.LoadTables();
    DialogDriver none;
    start.FinishPendingEntry();
    EXPECT_EQ(none.Unexpected(), 0);
    EXPECT_FALSE(start.EntryPending());
    const HighScoreTable& large = TableOf(start.Tables(), GameType::Large);
    EXPECT_EQ(large[0].name, QStringLiteral("Bo"));
    EXPECT_EQ(large[0].score, 60);
    EXPECT_FALSE(Settings().contains(QStringLiteral("Pending")));
}

// Breaks if a score a full disk keeps out of the settings file is shown in the table as if it
// were kept, goes without a word, or is not entered under its name once there is room again.
TEST_F(GameOverFlowTest, AScoreAFullDiskRefusesIsToldAsNotKeptAndEnteredOnceThereIsRoom) {
    test::SmallDisk disk(sandbox.Documents().toStdString(), 64 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Refusal();
    }
    sandbox.WriteSettingsFile("[Settings]\nLastPlayer=Bo\nPublishingKey=k3y\n");
    flow.LoadTables();
    disk.Fill();
    QString told;
    std::optional<Opened> opened;
    DialogDriver driver;
    driver.Then(AnswerName(QStringLiteral("Ann"), QDialogButtonBox::Ok))
        .Then([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr) << "the player is told before the table";
            told = box->windowTitle() + u'|' + box->text() + u'|' + box->informativeText();
            box->accept();
        })
        .Then(LookAtTable(opened));
    PlayToTheEnd(77);
    EXPECT_EQ(driver.StepsLeft(), 0U);
    EXPECT_EQ(driver.Unexpected(), 0);
    // Captioned with the program's name, as every message box of the game.
    EXPECT_TRUE(told.startsWith(QApplication::applicationDisplayName() +
                                QStringLiteral("|Score not kept|")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("77"))) << told.toStdString();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->firstLine, (QStringList{"1", "", "0"})) << "no entry that is not on disk";
    EXPECT_EQ(TableOf(flow.Tables(), kType)[0].score, 0);
    EXPECT_FALSE(Settings().contains(QStringLiteral("Ann")));
    EXPECT_TRUE(flow.EntryPending());

    EXPECT_FALSE(flow.RetryPendingEntry()) << "still no room";
    disk.Free();
    ASSERT_TRUE(flow.RetryPendingEntry());
    EXPECT_FALSE(flow.EntryPending());
    EXPECT_EQ(TableOf(flow.Tables(), kType)[0].name, QStringLiteral("Ann"));
    EXPECT_EQ(flow.BestScore(), 77);
    EXPECT_TRUE(Settings().contains(QStringLiteral("[Player11]\nName=Ann\nScore=77\nGameType=1")))
        << Settings().toStdString();
    EXPECT_TRUE(Settings().contains(QStringLiteral("LastPlayer=Ann")));
    EXPECT_FALSE(Settings().contains(QStringLiteral("Pending")));
}

} // namespace orvi
