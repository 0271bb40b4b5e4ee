// The high-score dialog built from the English module: the local and online views, every state
// of the publish button, and publishing to the `soap` peer and to hand-written servers.

#include "CHighScoreDlg.h"
#include "COrvi3DWebServiceT.h"
#include "DialogDriver.h"
#include "LanguageModule.h"
#include "LoopbackServer.h"
#include "ModuleFolder.h"
#include "ModuleIds.h"
#include "SettingsSandbox.h"
#include "SoapPeer.h"

#include <QComboBox>
#include <QDialog>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <vector>

namespace orvi {
namespace {

using lang::LanguageModule;
using test::ControlOf;
using test::SoapPeer;

constexpr int kScore = 500;
constexpr GameType kType = GameType::Standard;

// An online table seed for the peer: game type to entries named P0, P1, ... with these scores.
QByteArray Seed(GameType type, const std::vector<int>& scores) {
    QByteArray users;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        users += (i > 0 ? "," : "") + QByteArray(R"({"Name": "P)") + QByteArray::number(i) +
                 R"(", "HighScore": )" + QByteArray::number(scores[i]) + "}";
    }
    return R"({")" + QByteArray::number(static_cast<int>(type)) + R"(": [)" + users + "]}";
}

// Scores from `first` down in steps of `step`, `count` of them.
std::vector<int> Falling(int first, int step, int count) {
    std::vector<int> scores;
    for (int i = 0; i < count; ++i) {
        scores.push_back(first - i * step);
    }
    return scores;
}

// The scores with more at their end.
std::vector<int> With(std::vector<int> scores, std::initializer_list<int> more) {
    scores.insert(scores.end(), more);
    return scores;
}

// The calls the peer served, by operation name, once there are `count`.
std::vector<QString> CallNames(SoapPeer& peer, std::size_t count) {
    std::vector<QString> names;
    for (const QJsonObject& call : peer.Calls(count)) {
        names.push_back(call[u"call"].toString());
    }
    return names;
}

class HighScoreDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(module.Load(QStringLiteral("OrviENU"), ModuleFolders()))
            << module.Error().toStdString();
        for (HighScoreTable& table : tables) {
            table.assign(kHighScoreCapacity, CPlayer{});
        }
        tables[static_cast<int>(kType)][0] = CPlayer{QStringLiteral("Local"), 900, 1};
    }

    std::unique_ptr<CHighScoreDlg> Open(int score, ServiceEndpoint endpoint,
                                        const QString& name = QStringLiteral("Ann & <Co>")) {
        auto dialog =
            std::make_unique<CHighScoreDlg>(nullptr, module, tables, QStringLiteral("k3y"), kType,
                                            score, name, std::move(endpoint));
        EXPECT_TRUE(dialog->IsBuilt());
        return dialog;
    }

    template <class Widget>
    static Widget* Control(const CHighScoreDlg& dialog, int id) {
        return ControlOf<Widget>(*dialog.Dialog(), id);
    }
    static QPushButton* Publish(const CHighScoreDlg& d) {
        return Control<QPushButton>(d, lang::kPublishButton);
    }
    static QTreeWidget* List(const CHighScoreDlg& d) {
        return Control<QTreeWidget>(d, lang::kScoreList);
    }

    // The lines of the list, each its three texts.
    static std::vector<QStringList> Lines(const CHighScoreDlg& dialog) {
        std::vector<QStringList> lines;
        const QTreeWidget* list = List(dialog);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            lines.push_back({item->text(0), item->text(1), item->text(2)});
        }
        return lines;
    }

    // The player picks a game type in the box.
    static void SelectType(const CHighScoreDlg& dialog, GameType type) {
        auto* box = Control<QComboBox>(dialog, lang::kGameTypeBox);
        box->setCurrentIndex(static_cast<int>(type));
        Q_EMIT box->activated(static_cast<int>(type));
    }

    test::SettingsSandbox sandbox;
    LanguageModule module;
    HighScoreTables tables;
};

} // namespace

// Breaks if ranks and scores are not right-aligned under right-aligned captions, or if the entry
// the finished game made is not the one marked, bold and selected, among equal scores.
TEST_F(HighScoreDialogTest, NumbersAlignRightAndTheNewEntryIsMarked) {
    HighScoreTable& table = tables[static_cast<int>(kType)];
    table[1] = CPlayer{QStringLiteral("Bo"), 500, 1};
    table[2] = CPlayer{QStringLiteral("Bo"), 500, 1};
    table[3] = CPlayer{QStringLiteral("Cy"), 400, 1};
    const auto dialog = Open(500, ServiceEndpoint{}, QStringLiteral("Bo"));
    const QTreeWidget* list = List(*dialog);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    EXPECT_EQ(Qt::Alignment(list->headerItem()->textAlignment(0)), right);
    EXPECT_EQ(Qt::Alignment(list->headerItem()->textAlignment(2)), right);
    ASSERT_EQ(list->topLevelItemCount(), kHighScoreCapacity);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = list->topLevelItem(i);
        EXPECT_EQ(Qt::Alignment(line->textAlignment(0)), right) << i;
        EXPECT_EQ(Qt::Alignment(line->textAlignment(2)), right) << i;
        EXPECT_EQ(line->font(1).bold(), i == 2) << i;
        EXPECT_EQ(line->font(2).bold(), i == 2) << i;
    }
    EXPECT_EQ(list->currentItem(), list->topLevelItem(2));
    EXPECT_TRUE(list->topLevelItem(2)->isSelected());

    SelectType(*dialog, GameType::Small);
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        EXPECT_FALSE(list->topLevelItem(i)->font(1).bold()) << "another type's table, line " << i;
    }
}

// Breaks if the menu's dialog does not show the ten ranked local lines of the current type with
// the module's captions and game types, or if a publish button ever appears without a score.
TEST_F(HighScoreDialogTest, FromTheMenuItShowsTheLocalTableAndNeverAPublishButton) {
    SoapPeer peer(Seed(GameType::Small, {70, 60}));
    ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
    const auto dialog = Open(0, peer.Endpoint(), QString());
    const QTreeWidget* list = List(*dialog);
    EXPECT_EQ(list->headerItem()->text(0), module.String(lang::kRankColumn));
    EXPECT_EQ(list->headerItem()->text(1), module.String(lang::kNameColumn));
    EXPECT_EQ(list->headerItem()->text(2), module.String(lang::kScoreColumn));
    dialog->Dialog()->show();
    EXPECT_EQ(list->columnWidth(0), list->width() / 4) << "columns fit the list as shown";
    EXPECT_EQ(list->columnWidth(1), list->width() / 2 - 20);
    EXPECT_GE(list->columnWidth(2), list->width() / 4) << "the last one may fill the rest";
    auto* box = Control<QComboBox>(*dialog, lang::kGameTypeBox);
    ASSERT_EQ(box->count(), kGameTypeCount);
    for (int type = 0; type < kGameTypeCount; ++type) {
        EXPECT_EQ(box->itemText(type), module.String(lang::kGameTypeNames + type));
    }
    EXPECT_EQ(box->currentIndex(), static_cast<int>(kType));
    EXPECT_TRUE(Control<QRadioButton>(*dialog, lang::kLocalButton)->isChecked());
    std::vector<QStringList> lines = Lines(*dialog);
    ASSERT_EQ(lines.size(), 10U);
    EXPECT_EQ(lines[0], (QStringList{"1", "Local", "900"}));
    EXPECT_EQ(lines[9], (QStringList{"10", "", "0"}));
    EXPECT_TRUE(Publish(*dialog)->isHidden());

    Control<QRadioButton>(*dialog, lang::kOnlineButton)->click();
    EXPECT_TRUE(Lines(*dialog).empty()) << "the standard table is empty online";
    SelectType(*dialog, GameType::Small);
    EXPECT_EQ(Lines(*dialog), (std::vector<QStringList>{{"1", "P0", "70"}, {"2", "P1", "60"}}));
    EXPECT_TRUE(Publish(*dialog)->isHidden());
    Control<QRadioButton>(*dialog, lang::kLocalButton)->click();
    EXPECT_EQ(Lines(*dialog).size(), 10U);
    EXPECT_EQ(Lines(*dialog)[0], (QStringList{"1", "", "0"})) << "the local small table";
    EXPECT_TRUE(Publish(*dialog)->isHidden());
}

// One state of the online table of the score's own type, and what the publish button must say.
struct ButtonCase {
    const char* what;
    std::optional<QByteArray> seed; // none: nobody listens
    bool publishable;
    std::size_t linesShown;
    int failureLine;   // the string the list shows in place of a table; 0 for a table
    const char* fault; // the service's words that string shows
};

class PublishButtonTest : public HighScoreDialogTest,
                          public ::testing::WithParamInterface<ButtonCase> {};

// Breaks if the publish button does not start as the template gives it, or does not follow the
// online table: publishable below ten entries or with one beaten among the first ten, not
// otherwise; or if a table that could not be fetched looks like an empty one.
TEST_P(PublishButtonTest, FollowsTheOnlineTableOfTheScoresType) {
    const ButtonCase& c = GetParam();
    std::optional<SoapPeer> peer;
    if (c.seed) {
        peer.emplace(*c.seed);
        ASSERT_TRUE(peer->Started()) << peer->Trouble().constData();
    }
    const auto dialog =
        Open(kScore, peer ? peer->Endpoint() : test::LoopbackServer::NobodyListening());
    QPushButton* publish = Publish(*dialog);
    const QString templateLabel = publish->text();
    EXPECT_FALSE(publish->isHidden());
    EXPECT_TRUE(publish->isEnabled());
    EXPECT_TRUE(dialog->Publishable());
    EXPECT_NE(templateLabel, module.String(lang::kCannotPublish));

    Control<QRadioButton>(*dialog, lang::kOnlineButton)->click();
    EXPECT_EQ(dialog->Publishable(), c.publishable);
    EXPECT_EQ(publish->isEnabled(), c.publishable);
    EXPECT_EQ(publish->text(),
              module.String(c.publishable ? lang::kPublish : lang::kCannotPublish));
    const std::vector<QStringList> lines = Lines(*dialog);
    if (c.failureLine != 0) {
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0][0], c.failureLine == lang::kServiceRefused
                                   ? module.String(c.failureLine).arg(QString::fromUtf8(c.fault))
                                   : module.String(c.failureLine));
    } else {
        EXPECT_EQ(lines.size(), c.linesShown);
    }
    EXPECT_TRUE(dialog->Dialog()->isEnabled()) << "the controls come back after the call";

    if (!c.publishable && peer) {
        dialog->OnBnClickedPublish();
        EXPECT_FALSE(dialog->Publishable());
        COrvi3DWebServiceT(peer->Endpoint())
            .GetHighScores(static_cast<int>(kType), kHighScoreCapacity);
        EXPECT_EQ(CallNames(*peer, 3),
                  (std::vector<QString>{"GetHighScores", "GetHighScores", "GetHighScores"}))
            << "nothing is published";
        EXPECT_EQ(dialog->Score(), kScore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryOnlineTable, PublishButtonTest,
    ::testing::Values(
        ButtonCase{"ten at or above the score", Seed(kType, Falling(950, 50, 10)), false, 10, 0,
                   ""},
        ButtonCase{"ten with the last below", Seed(kType, With(Falling(950, 50, 9), {499})), true,
                   10, 0, ""},
        ButtonCase{"fewer than ten above", Seed(kType, Falling(990, 10, 3)), true, 3, 0, ""},
        ButtonCase{"twelve, only the last two below",
                   Seed(kType, With(Falling(950, 50, 10), {400, 300})), false, 10, 0, ""},
        ButtonCase{"a nil table", QByteArray(R"({"1": "nil"})"), true, 0, 0, ""},
        ButtonCase{"a fault", QByteArray(R"({"1": "fault"})"), true, 1, lang::kServiceRefused,
                   "no table today"},
        ButtonCase{"nobody listening", std::nullopt, true, 1, lang::kServiceUnreachable, ""}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

// Breaks if publishing does not switch to the online view before sending, does not send the
// dialog's name, score, key and type once, or does not show the table after the publication.
TEST_F(HighScoreDialogTest, PublishingSwitchesToOnlineSendsTheScoreOnceAndShowsTheTableAfter) {
    SoapPeer peer(Seed(kType, {900, 100}));
    ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
    const auto dialog = Open(kScore, peer.Endpoint());
    Publish(*dialog)->click();
    EXPECT_TRUE(Control<QRadioButton>(*dialog, lang::kOnlineButton)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(*dialog, lang::kLocalButton)->isChecked());
    const std::vector<QJsonObject> calls = peer.Calls(3);
    ASSERT_EQ(calls.size(), 3U);
    EXPECT_EQ(calls[0][u"call"].toString(), "GetHighScores") << "the table is fetched first";
    EXPECT_EQ(calls[1][u"call"].toString(), "PublisHighScore");
    const QJsonObject args = calls[1][u"args"].toObject();
    EXPECT_EQ(args[u"name"].toString(), QStringLiteral("Ann & <Co>"));
    EXPECT_EQ(args[u"highScore"].toInt(), kScore);
    EXPECT_EQ(args[u"key"].toString(), QStringLiteral("k3y"));
    EXPECT_EQ(args[u"gameType"].toInt(-1), static_cast<int>(kType));
    EXPECT_EQ(calls[2][u"call"].toString(), "GetHighScores");
    EXPECT_EQ(Lines(*dialog),
              (std::vector<QStringList>{
                  {"1", "P0", "900"}, {"2", "Ann & <Co>", "500"}, {"3", "P1", "100"}}));
    EXPECT_EQ(Publish(*dialog)->text(), module.String(lang::kPublished));
    EXPECT_FALSE(Publish(*dialog)->isEnabled());
    EXPECT_EQ(dialog->Score(), 0);

    dialog->OnBnClickedPublish();
    COrvi3DWebServiceT(peer.Endpoint()).GetHighScores(static_cast<int>(kType), kHighScoreCapacity);
    const std::vector<QString> names = CallNames(peer, 5);
    EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("PublisHighScore")), 1)
        << "published at most once";
    EXPECT_EQ(Publish(*dialog)->text(), module.String(lang::kPublished));
    EXPECT_FALSE(Publish(*dialog)->isEnabled());
}

// Breaks if another game type picked online changes the decision made for the score's own, or
// if the score is published under the type on show rather than its own.
TEST_F(HighScoreDialogTest, PublishingWhileAnotherTypeIsShownPublishesForTheScoresOwnType) {
    QByteArray seed = Seed(GameType::Large, Falling(5000, 10, 10));
    seed.insert(1, R"("1": [], )");
    SoapPeer peer(seed);
    ASSERT_TRUE(peer.Started()) << peer.Trouble().constData();
    const auto dialog = Open(kScore, peer.Endpoint());
    Control<QRadioButton>(*dialog, lang::kOnlineButton)->click();
    SelectType(*dialog, GameType::Large);
    EXPECT_TRUE(dialog->Publishable()) << "the large table is not the score's";
    Publish(*dialog)->click();
    const std::vector<QJsonObject> calls = peer.Calls(5);
    ASSERT_EQ(calls.size(), 5U);
    const std::vector<int> fetched = {calls[0][u"args"].toObject()[u"gameType"].toInt(),
                                      calls[1][u"args"].toObject()[u"gameType"].toInt(),
                                      calls[2][u"args"].toObject()[u"gameType"].toInt(),
                                      calls[4][u"args"].toObject()[u"gameType"].toInt()};
    EXPECT_EQ(fetched, (std::vector<int>{1, 4, 4, 4}));
    EXPECT_EQ(calls[3][u"call"].toString(), "PublisHighScore");
    EXPECT_EQ(calls[3][u"args"].toObject()[u"gameType"].toInt(), static_cast<int>(kType));
    EXPECT_EQ(Lines(*dialog).size(), 10U);
    EXPECT_EQ(Lines(*dialog)[0], (QStringList{"1", "P0", "5000"}));
    EXPECT_EQ(Publish(*dialog)->text(), module.String(lang::kPublished));
}

// Breaks if a publication the service refused is shown as done, goes untold, or cannot be
// tried again; if the retry that the service takes is not then shown as done; or if the
// dialog can be used while a call waits for the service.
TEST_F(HighScoreDialogTest, AFailedPublicationIsNotShownAsDoneAndMayBeTriedAgain) {
    const QByteArray ns = test::LoopbackNamespace().toUtf8();
    const QByteArray table =
        test::AnswerEnvelope(R"(<GetHighScoresResponse xmlns=")" + ns +
                             R"("><GetHighScoresResult/></GetHighScoresResponse>)");
    const QByteArray fault =
        test::AnswerEnvelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                             "<faultstring>not today</faultstring></soap:Fault>");
    const QByteArray published =
        test::AnswerEnvelope(R"(<PublisHighScoreResponse xmlns=")" + ns + R"("/>)");
    int publications = 0;
    int usableDuringACall = 0;
    QDialog* shown = nullptr;
    test::LoopbackServer server([&](QTcpSocket& socket, const test::RecordedRequest& request) {
        usableDuringACall += shown != nullptr && shown->isEnabled();
        if (!request.Header("SOAPAction").contains("PublisHighScore")) {
            test::Answer(200, table)(socket, request);
        } else if (++publications == 1) {
            test::Answer(500, fault)(socket, request);
        } else {
            test::Answer(200, published)(socket, request);
        }
    });
    const auto dialog = Open(kScore, server.Endpoint());
    shown = dialog->Dialog();
    QString told;
    test::DialogDriver driver;
    driver.Then([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        told = box->text();
        box->accept();
    });
    Publish(*dialog)->click();
    EXPECT_EQ(publications, 1);
    EXPECT_EQ(told, module.String(lang::kPublishFailed) + QStringLiteral("\n\n") +
                        module.String(lang::kServiceRefused).arg(QStringLiteral("not today")));
    EXPECT_EQ(Publish(*dialog)->text(), module.String(lang::kPublish));
    EXPECT_TRUE(Publish(*dialog)->isEnabled());
    EXPECT_EQ(dialog->Score(), kScore);

    Publish(*dialog)->click();
    EXPECT_EQ(publications, 2);
    EXPECT_EQ(Publish(*dialog)->text(), module.String(lang::kPublished));
    EXPECT_FALSE(Publish(*dialog)->isEnabled());
    EXPECT_EQ(dialog->Score(), 0);
    EXPECT_EQ(driver.Unexpected(), 0) << "a publication that worked is not reported";
    EXPECT_EQ(server.Requests().size(), 5U) << "no table is fetched after a failed publication";
    EXPECT_EQ(usableDuringACall, 0) << "nothing can be clicked while the service is asked";
}

// The answers of a hand-written service that keeps one table and takes publications into it.
class StoringService {
public:
    // How the service ends a publication's exchange once it has decided whether to store it.
    enum class Ending { Answer, Slow, Close };

    StoringService(bool stores, Ending ending) : stores_(stores), ending_(ending) {}

    test::LoopbackServer::Script Script() {
        return [this](QTcpSocket& socket, const test::RecordedRequest& request) {
            if (!request.Header("SOAPAction").contains("PublisHighScore")) {
                test::Answer(200, Table())(socket, request);
                return;
            }
            ++publications;
            if (stores_) {
                stored.push_back(Published(request.body));
            }
            const test::LoopbackServer::Script answer = test::Answer(200, Acknowledged());
            switch (ending_) {
            case Ending::Answer:
                answer(socket, request);
                break;
            case Ending::Slow:
                test::Delayed(answer, 5 * kPatience)(socket, request);
                break;
            case Ending::Close:
                socket.disconnectFromHost();
                break;
            }
        };
    }

    // How long the dialog's client waits for each network operation.
    static constexpr std::chrono::milliseconds kPatience{200};

    int publications = 0;
    std::vector<std::pair<QByteArray, QByteArray>> stored; // name and score as sent

private:
    static QByteArray Namespace() { return test::LoopbackNamespace().toUtf8(); }

    static QByteArray Text(const QByteArray& body, const QByteArray& element) {
        const qsizetype start = body.indexOf("<" + element + ">") + element.size() + 2;
        return body.mid(start, body.indexOf("</" + element + ">") - start);
    }

    static std::pair<QByteArray, QByteArray> Published(const QByteArray& body) {
        return {Text(body, "name"), Text(body, "highScore")};
    }

    QByteArray Table() const {
        QByteArray users;
        for (const auto& [name, score] : stored) {
            users += "<User><Name>" + name + "</Name><HighScore>" + score + "</HighScore></User>";
        }
        return test::AnswerEnvelope(R"(<GetHighScoresResponse xmlns=")" + Namespace() +
                                    R"("><GetHighScoresResult>)" + users +
                                    "</GetHighScoresResult></GetHighScoresResponse>");
    }

    static QByteArray Acknowledged() {
        return test::AnswerEnvelope(R"(<PublisHighScoreResponse xmlns=")" + Namespace() + R"("/>)");
    }

    bool stores_;
    Ending ending_;
};

// Breaks if a publication whose answer timed out or was lost is told as failed although the
// service stored it, so that publishing again would store it twice; or if one the service did
// not store is shown as published rather than as of unknown result that may be tried again.
TEST_F(HighScoreDialogTest, APublicationWhoseAnswerIsLostIsLookedUpInTheTable) {
    struct Case {
        const char* what;
        bool stores;
        StoringService::Ending ending;
    };
    const std::vector<Case> cases = {
        {"stored, answered late", true, StoringService::Ending::Slow},
        {"stored, connection closed", true, StoringService::Ending::Close},
        {"not stored, answered late", false, StoringService::Ending::Slow},
        {"not stored, connection closed", false, StoringService::Ending::Close},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoringService service(c.stores, c.ending);
        test::LoopbackServer server(service.Script());
        const auto dialog = Open(kScore, server.Endpoint({}, StoringService::kPatience));
        QString told;
        test::DialogDriver driver;
        if (!c.stores) {
            driver.Then([&told](QWidget& modal) {
                auto* box = qobject_cast<QMessageBox*>(&modal);
                ASSERT_NE(box, nullptr);
                told = box->text();
                box->accept();
            });
        }
        Publish(*dialog)->click();
        EXPECT_EQ(service.publications, 1);
        EXPECT_EQ(server.Requests().size(), 3U) << "the table before and after, once each";
        EXPECT_EQ(driver.Unexpected(), 0);
        if (c.stores) {
            EXPECT_EQ(Publish(*dialog)->text(), module.String(lang::kPublished));
            EXPECT_FALSE(Publish(*dialog)->isEnabled());
            EXPECT_EQ(dialog->Score(), 0);
            EXPECT_EQ(Lines(*dialog),
                      (std::vector<QStringList>{{"1", "Ann & <Co>", QString::number(kScore)}}));
        } else {
            EXPECT_EQ(told, module.String(lang::kPublicationUnknown));
            EXPECT_EQ(Publish(*dialog)->text(), module.String(lang::kPublish));
            EXPECT_TRUE(Publish(*dialog)->isEnabled());
            EXPECT_EQ(dialog->Score(), kScore);
        }
    }
}

// Breaks if the player is not told, in every language, which of the three it was: the
// service could not be reached, it refused in its own words, or its answer could not be read;
// in the list in place of the table and in the message after a publication alike.
TEST_F(HighScoreDialogTest, EachKindOfFailureIsToldApartInEveryLanguage) {
    const QByteArray fault =
        test::AnswerEnvelope("<soap:Fault><faultcode>soap:Client</faultcode>"
                             "<faultstring>The publishing key is wrong</faultstring></soap:Fault>");
    test::LoopbackServer refusing(test::Answer(500, fault));
    test::LoopbackServer babbling(test::Answer(200, "<html>not a service</html>"));
    struct Case {
        const char* what;
        ServiceEndpoint endpoint;
        int reason;
    };
    const std::vector<Case> cases = {
        {"unreachable", test::LoopbackServer::NobodyListening(), lang::kServiceUnreachable},
        {"refused", refusing.Endpoint(), lang::kServiceRefused},
        {"unreadable", babbling.Endpoint(), lang::kAnswerUnreadable},
    };
    for (const char* language : lang::kModuleNames) {
        LanguageModule translated;
        ASSERT_TRUE(translated.Load(QString::fromLatin1(language), ModuleFolders()));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.what);
            const QString reason =
                c.reason == lang::kServiceRefused
                    ? translated.String(c.reason).arg(u"The publishing key is wrong")
                    : translated.String(c.reason);
            CHighScoreDlg dialog(nullptr, translated, tables, QStringLiteral("k3y"), kType, kScore,
                                 QStringLiteral("Ann"), c.endpoint);
            ASSERT_TRUE(dialog.IsBuilt());
            QString told;
            test::DialogDriver driver([&told](QWidget& modal) {
                auto* box = qobject_cast<QMessageBox*>(&modal);
                ASSERT_NE(box, nullptr);
                told = box->text();
                box->accept();
            });
            Publish(dialog)->click();
            EXPECT_EQ(told,
                      translated.String(lang::kPublishFailed) + QStringLiteral("\n\n") + reason);
            const std::vector<QStringList> lines = Lines(dialog);
            ASSERT_EQ(lines.size(), 1U);
            EXPECT_EQ(lines[0][0], reason);
            EXPECT_EQ(driver.Unexpected(), 0);
        }
        // The three say three different things, in each language.
        EXPECT_NE(translated.String(lang::kServiceUnreachable),
                  translated.String(lang::kServiceRefused));
        EXPECT_NE(translated.String(lang::kServiceRefused),
                  translated.String(lang::kAnswerUnreadable));
        EXPECT_NE(translated.String(lang::kAnswerUnreadable),
                  translated.String(lang::kServiceUnreachable));
    }
}

// Breaks if a table longer than the client could once read shows as unreachable, or if the
// dialog shows more than its ten best lines of it.
TEST_F(HighScoreDialogTest, ATableOfTwentyThousandUsersShowsItsTenBest) {
    test::LoopbackServer server(test::LongTable(20000, false));
    const auto dialog = Open(kScore, server.Endpoint());
    Control<QRadioButton>(*dialog, lang::kOnlineButton)->click();
    const std::vector<QStringList> lines = Lines(*dialog);
    ASSERT_EQ(lines.size(), kHighScoreCapacity);
    EXPECT_EQ(lines[0], (QStringList{"1", "Player 0", "20000"}));
    EXPECT_EQ(lines[9], (QStringList{"10", "Player 9", "19991"}));
    EXPECT_FALSE(dialog->Publishable()) << "a full table without a lower score";
}

} // namespace orvi
