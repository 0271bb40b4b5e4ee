// The board as assistive technology reads it, through Qt's accessibility interfaces on the real
// view: the table of cells, the focus that follows the keyboard's cursor, the picked-up marble,
// the status line and the preview, and the announcements of a turn.
#include "AssetCatalogue.h"
#include "BoardReader.h"
#include "BoardText.h"
#include "CChildView.h"
#include "CellCentre.h"
#include "RecordingSoundOutput.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace orvi;
using namespace orvi::test;

namespace {

// What the view told assistive technology: the event, the child it was about and that child's
// name at the time.
struct Told {
    QAccessible::Event type;
    int child;
    QString name;
    QAccessible::State changed;
};

std::vector<Told>* g_told = nullptr;

void Record(QAccessibleEvent* event) {
    if (g_told == nullptr) {
        return;
    }
    QAccessibleInterface* iface = event->accessibleInterface();
    QAccessible::State changed;
    if (event->type() == QAccessible::StateChanged) {
        changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    }
    g_told->push_back({event->type(), event->child(),
                       iface ? iface->text(QAccessible::Name) : QString(), changed});
}

class BoardAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/.config").toUtf8());
        previous_ = QAccessible::installUpdateHandler(Record);
        // The offscreen platform has no bridge that would switch accessibility on when a screen
        // reader listens: the test stands in for it.
        Platform().setActive(true);
        ASSERT_TRUE(QAccessible::isActive());
        g_told = &told;
        view = std::make_unique<CChildView>(sound, ViewStrings::English(),
                                            StatusFontFace(Language::English));
        view->SetClock([this] { return clockMs; });
        view->SetLookNames(LookNames());
        view->resize(960, 800);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->OnViewSize(960, 800);
        RunUntil(TurnPhase::Idle);
        view->setFocus();
        ASSERT_TRUE(view->hasFocus());
        board = QAccessible::queryAccessibleInterface(view.get());
        ASSERT_NE(board, nullptr);
    }
    void TearDown() override {
        view.reset();
        g_told = nullptr;
        Platform().setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }

    static QPlatformAccessibility& Platform() {
        return *QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    // The game's time runs through the view's own timer call, as it does in the program.
    void RunUntil(TurnPhase phase, int maxTicks = 4000) {
        for (int i = 0; i < maxTicks && view->Session().turn.phase != phase; ++i) {
            clockMs += 16;
            view->OnTimer();
        }
        ASSERT_EQ(view->Session().turn.phase, phase);
    }

    // The board laid out from rows, as a tick would show it; what that told is forgotten.
    void LayOut(const std::vector<std::string>& rows) {
        LayOutSession(view->Session(), rows);
        view->StateChanged();
        told.clear();
    }

    // What a theme would call its looks.
    static QStringList LookNames() {
        QStringList names;
        for (int look = 0; look < kLookCount; ++look) {
            names << QStringLiteral("glass %1").arg(QChar(u'A' + look));
        }
        return names;
    }

    QString LookOf(char c) const { return LookNames()[view->Session().board.palette[c - 'a']]; }

    int Side() const { return view->Session().board.params.boardSize; }
    QAccessibleInterface* Cell(CellPos c) const {
        return board->child(BoardReader::CellChild(c, Side()));
    }
    QAccessibleInterface* Part(int (*child)(int)) const { return board->child(child(Side())); }

    // The events of one kind told since the last look, about one child or any.
    std::vector<Told> ToldOf(QAccessible::Event type, int child = -2) const {
        std::vector<Told> out;
        for (const Told& t : told) {
            if (t.type == type && (child == -2 || t.child == child)) {
                out.push_back(t);
            }
        }
        return out;
    }

    QTemporaryDir home_;
    QAccessible::UpdateHandler previous_ = nullptr;
    RecordingSoundOutput sound;
    std::unique_ptr<CChildView> view;
    QAccessibleInterface* board = nullptr;
    std::vector<Told> told;
    int64_t clockMs = 0;
};

} // namespace

// Every cell is a child of the table at its row and column, named by what lies there.
TEST_F(BoardAccessibleTest, BoardIsATableOfItsCellsNamedByWhatLiesThere) {
    LayOut({"a........", ".......b.", ".........", "...c.....", ".........", ".........",
            ".........", ".........", "....d...p"});
    EXPECT_EQ(board->role(), QAccessible::Table);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Board"));
    QAccessibleTableInterface* table = board->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 9);
    ASSERT_EQ(table->columnCount(), 9);
    EXPECT_EQ(board->childCount(), BoardReader::ChildCount(9));
    const std::vector<std::pair<CellPos, char>> marbles = {
        {{0, 0}, 'a'}, {{7, 1}, 'b'}, {{3, 3}, 'c'}, {{4, 8}, 'd'}, {{8, 8}, 'p'}};
    int named = 0;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell, Cell({column, row}));
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->parent(), board);
            EXPECT_EQ(board->indexOfChild(cell), row * 9 + column);
            QAccessibleTableCellInterface* asCell = cell->tableCellInterface();
            ASSERT_NE(asCell, nullptr);
            EXPECT_EQ(asCell->rowIndex(), row);
            EXPECT_EQ(asCell->columnIndex(), column);
            QString expected = QStringLiteral("empty");
            for (const auto& [where, look] : marbles) {
                if (where == CellPos{column, row}) {
                    expected = LookOf(look);
                    ++named;
                }
            }
            EXPECT_EQ(cell->text(QAccessible::Name), expected) << row << "," << column;
            // A screen reader shows where it reads: each cell's box holds the point that picks it.
            EXPECT_EQ(board->childAt(cell->rect().center().x(), cell->rect().center().y()), cell)
                << row << "," << column;
        }
    }
    EXPECT_EQ(named, static_cast<int>(marbles.size()));
    EXPECT_EQ(table->cellAt(9, 0), nullptr) << "no cell beyond the board";
}

// The looks' names come from the view's texts, which the language module fills.
TEST_F(BoardAccessibleTest, EveryLookReadsByItsOwnName) {
    QSet<QString> names;
    for (int look = 0; look < kLookCount; ++look) {
        view->Session().board.cells[CellIndex(0, 0)] = look + 1;
        names.insert(Cell({0, 0})->text(QAccessible::Name));
    }
    EXPECT_EQ(names.size(), kLookCount);
    EXPECT_FALSE(names.contains(QStringLiteral("empty")));
}

// The keyboard's cursor is the focus: every move of it tells the cell it reached.
TEST_F(BoardAccessibleTest, CursorMovesSendTheFocusToTheirCell) {
    LayOut({".........", ".........", ".........", ".........", "....a....", ".........",
            ".........", ".........", "........."});
    const struct {
        Qt::Key key;
        CellPos reached;
    } moves[] = {
        {Qt::Key_Right, {4, 4}}, // a hidden cursor appears in the centre
        {Qt::Key_Right, {5, 4}},    {Qt::Key_Up, {5, 3}},   {Qt::Key_End, {8, 3}},
        {Qt::Key_PageDown, {8, 8}}, {Qt::Key_Home, {0, 8}}, {Qt::Key_Tab, {4, 4}},
    };
    for (const auto& m : moves) {
        told.clear();
        QTest::keyClick(view.get(), m.key);
        ASSERT_EQ(view->Cursor().Cell(), m.reached) << m.key;
        const std::vector<Told> focus = ToldOf(QAccessible::Focus);
        ASSERT_EQ(focus.size(), 1u) << m.key;
        EXPECT_EQ(focus[0].child, BoardReader::CellChild(m.reached, 9)) << m.key;
        EXPECT_EQ(board->focusChild(), Cell(m.reached)) << m.key;
        EXPECT_TRUE(Cell(m.reached)->state().focused) << m.key;
    }
    EXPECT_EQ(Cell({4, 4})->text(QAccessible::Name), LookOf('a'));
    told.clear();
    QTest::keyClick(view.get(), Qt::Key_Home);
    QTest::keyClick(view.get(), Qt::Key_Home);
    EXPECT_EQ(ToldOf(QAccessible::Focus).size(), 1u) << "a key that moves nothing tells nothing";
}

// Picking a marble up selects its cell, and putting it down or sending it on lets it go.
TEST_F(BoardAccessibleTest, PickedUpMarbleIsTheSelectedCell) {
    LayOut({".........", ".........", ".........", ".........", "....a....", ".........",
            ".........", ".........", "........."});
    QTest::keyClick(view.get(), Qt::Key_Right); // the cursor appears on the marble
    QTest::keyClick(view.get(), Qt::Key_Space);
    QAccessibleInterface* cell = Cell({4, 4});
    EXPECT_TRUE(cell->state().selected);
    EXPECT_TRUE(cell->tableCellInterface()->isSelected());
    ASSERT_EQ(board->tableInterface()->selectedCellCount(), 1);
    EXPECT_EQ(board->tableInterface()->selectedCells().front(), cell);
    std::vector<Told> changes =
        ToldOf(QAccessible::StateChanged, BoardReader::CellChild({4, 4}, 9));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].changed.selected);
    told.clear();
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_FALSE(cell->state().selected);
    EXPECT_EQ(board->tableInterface()->selectedCellCount(), 0);
    EXPECT_EQ(ToldOf(QAccessible::StateChanged, BoardReader::CellChild({4, 4}, 9)).size(), 1u);
}

// The score, the jokers and the next marbles read as the board's status and preview children,
// and each change of them is told.
TEST_F(BoardAccessibleTest, StatusAndPreviewReadAsTheBoardShowsThem) {
    GameSession& s = view->Session();
    view->SetBestScore(120);
    s.board.score = 37;
    s.board.lastPoints = 9;
    s.board.jokers = 2;
    LayOutSession(s, std::vector<std::string>(9, "........."));
    s.board.queue = {s.board.palette[1] + 1, s.board.palette[0] + 1, s.board.palette[2] + 1};
    s.RefreshPreview();
    told.clear();
    view->StateChanged();
    QAccessibleInterface* status = Part(BoardReader::StatusChild);
    QAccessibleInterface* preview = Part(BoardReader::PreviewChild);
    EXPECT_EQ(status->role(), QAccessible::StaticText);
    EXPECT_EQ(status->text(QAccessible::Name),
              QStringLiteral("Best 120, Score 37, Last 9, Jokers 2"));
    EXPECT_EQ(board->tableInterface()->summary(), status);
    EXPECT_EQ(preview->text(QAccessible::Name),
              QStringLiteral("Next: %1, %2, %3").arg(LookOf('b'), LookOf('a'), LookOf('c')));
    EXPECT_EQ(ToldOf(QAccessible::NameChanged, BoardReader::StatusChild(9)).size(), 1u);
    EXPECT_EQ(ToldOf(QAccessible::NameChanged, BoardReader::PreviewChild(9)).size(), 1u);
    s.SetHintsOn(false);
    EXPECT_EQ(preview->text(QAccessible::Name), QString()) << "the board does not show them";
}

// A move, the line it makes and the end of the game are each said once, as the latest name of
// the board's notification child, when they begin.
TEST_F(BoardAccessibleTest, MoveLineAndGameOverAreAnnounced) {
    QAccessibleInterface* news = Part(BoardReader::AnnouncementChild);
    EXPECT_EQ(news->role(), QAccessible::Notification);
    const int newsChild = BoardReader::AnnouncementChild(9);

    // Four in the near row and a fifth that completes them.
    LayOut({".........", ".......a.", ".........", ".....b...", ".........", ".........",
            ".........", ".........", "bbbb....."});
    view->Session().ActivateCell({5, 3});
    view->Session().ActivateCell({4, 8});
    view->StateChanged();
    ASSERT_EQ(view->Session().turn.phase, TurnPhase::GemMoving);
    const QString moved = QStringLiteral("%1 to row 9, column 5").arg(LookOf('b'));
    RunUntil(TurnPhase::Idle);
    std::vector<Told> said = ToldOf(QAccessible::NameChanged, newsChild);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].name, moved);
    EXPECT_EQ(said[1].name,
              QStringLiteral("Line removed, %1 points").arg(view->Session().board.score));
    EXPECT_EQ(Cell({0, 8})->text(QAccessible::Name), QStringLiteral("empty"));
    EXPECT_FALSE(ToldOf(QAccessible::NameChanged, BoardReader::CellChild({0, 8}, 9)).empty())
        << "the cells the line left are told";

    // A striped board with three holes: the move and the three marbles after it fill it.
    LayOut(StripedRows());
    view->Session().ActivateCell({1, 0});
    view->Session().ActivateCell({0, 0});
    view->StateChanged();
    RunUntil(TurnPhase::GameOver);
    said = ToldOf(QAccessible::NameChanged, newsChild);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].name, QStringLiteral("%1 to row 1, column 1").arg(LookOf('b')));
    EXPECT_EQ(said[1].name, QStringLiteral("Game over"));
    EXPECT_EQ(news->text(QAccessible::Name), QStringLiteral("Game over"));
}
