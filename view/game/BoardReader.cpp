#include "BoardReader.h"

#include "CChildView.h"

#include <QRegularExpression>
#include <QStringList>

namespace orvi {

namespace {

// A template's "%1" (and on) filled at once, so that a value is never read as a place of its
// own; nothing when the module lacks the template.
template <typename... Values>
QString Filled(const std::optional<QString>& pattern, const Values&... values) {
    return pattern ? pattern->arg(values...) : QString();
}

} // namespace

int BoardReader::Side() const {
    return view_.Session().board.params.boardSize;
}

QString BoardReader::LookName(int look) const {
    const auto& names = view_.Strings().lookNames;
    if (look < 0 || look >= static_cast<int>(names.size()) || !names[look]) {
        // A look the module does not name is still told apart from the others.
        return QString::number(look + 1);
    }
    return *names[look];
}

QString BoardReader::CellText(CellPos cell) const {
    const int32_t value = view_.Session().board.Cell(cell);
    return value == 0 ? view_.Strings().emptyCell.value_or(QString()) : LookName(value - 1);
}

bool BoardReader::PickedUp(CellPos cell) const {
    const GameSession& s = view_.Session();
    const CGem* picked = FirstInState(s.gems, AnimState::Selected);
    return s.turn.phase == TurnPhase::AwaitTarget && picked != nullptr && picked->Cell() == cell;
}

std::optional<CellPos> BoardReader::CursorCell() const {
    if (!view_.Cursor().Shown()) {
        return std::nullopt;
    }
    return view_.Cursor().Cell();
}

QString BoardReader::StatusText() const {
    const std::optional<QString> status =
        BoardStatus(view_.Strings(), view_.Session().board, view_.BestScore());
    if (!status) {
        return {};
    }
    // The board parts its figures by line breaks and wide gaps; a screen reader pauses at commas.
    static const QRegularExpression kGap(QStringLiteral("\\s*\\n\\s*|\\s{2,}"));
    return status->trimmed().split(kGap).join(QStringLiteral(", "));
}

QString BoardReader::PreviewText() const {
    const GameSession& s = view_.Session();
    if (!s.PreviewShown() || s.turn.preview.empty()) {
        return {};
    }
    QStringList looks;
    for (const int32_t look : s.turn.preview) {
        looks << LookName(look);
    }
    return Filled(view_.Strings().nextMarbles, looks.join(QStringLiteral(", ")));
}

QString BoardReader::MoveText() const {
    const GameBoard& board = view_.Session().board;
    return Filled(view_.Strings().moved, CellText(board.to), QString::number(board.to.y + 1),
                  QString::number(board.to.x + 1));
}

QString BoardReader::LineText() const {
    return Filled(view_.Strings().lineRemoved, QString::number(view_.Session().board.lastPoints));
}

QString BoardReader::GameOverText() const {
    return view_.Strings().gameOver.value_or(QString());
}

} // namespace orvi
