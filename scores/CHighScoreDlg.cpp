#include "CHighScoreDlg.h"

#include "COrvi3DWebServiceT.h"
#include "LanguageModule.h"
#include "ModuleIds.h"
#include "PlayerName.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

namespace orvi {

namespace {

using lang::LanguageModule;

// Where rank, name and score stand in a line of the list.
constexpr int kRankAt = 0;
constexpr int kNameAt = 1;
constexpr int kScoreAt = 2;
// The name column gives up this much of its half of the list, so no scroll bar appears.
constexpr int kNameColumnShortfall = 20;
// Ranks and scores line up by their last digit.
constexpr Qt::Alignment kNumberAlignment = Qt::AlignRight | Qt::AlignVCenter;

// While the service is asked the dialog is disabled, so that no click lands in a handler that
// is still running, and the wait cursor shows; both end with the call.
class ServiceWait {
public:
    explicit ServiceWait(QDialog& dialog) : dialog_(dialog) {
        dialog_.setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Runs at the end of the enclosing block, so the dialog is usable again before a handler fills
    // the list or opens a message box.
    ~ServiceWait() {
        QApplication::restoreOverrideCursor();
        dialog_.setEnabled(true);
    }
    // A copy would restore the cursor a second time and enable the dialog while the call still
    // runs.
    ServiceWait(const ServiceWait&) = delete;
    ServiceWait& operator=(const ServiceWait&) = delete;

private:
    QDialog& dialog_;
};

} // namespace

CHighScoreDlg::CHighScoreDlg(QWidget* parent, const LanguageModule& module,
                             const HighScoreTables& tables, QString publishingKey,
                             GameType gameType, int score, QString name, ServiceEndpoint endpoint)
    : module_(module), dialog_(module.LoadDialog(lang::kHighScoreDialog, parent)), tables_(tables),
      publishingKey_(std::move(publishingKey)), gameType_(gameType), score_(score),
      name_(SendableName(name)), entryScore_(score), entryName_(std::move(name)),
      endpoint_(std::move(endpoint)) {
    if (dialog_ == nullptr) {
        return;
    }
    list_ = LanguageModule::Control<QTreeWidget>(dialog_.get(), lang::kScoreList);
    publishButton_ = LanguageModule::Control<QPushButton>(dialog_.get(), lang::kPublishButton);
    localButton_ = LanguageModule::Control<QRadioButton>(dialog_.get(), lang::kLocalButton);
    onlineButton_ = LanguageModule::Control<QRadioButton>(dialog_.get(), lang::kOnlineButton);
    gameTypeBox_ = LanguageModule::Control<QComboBox>(dialog_.get(), lang::kGameTypeBox);
    if (!list_ || !publishButton_ || !localButton_ || !onlineButton_ || !gameTypeBox_) {
        dialog_.reset();
        return;
    }
    OnInitDialog();
    // Only the player's own clicks and choices count, not the settings made here.
    QObject::connect(localButton_, &QRadioButton::clicked, dialog_.get(),
                     [this] { OnBnClickedLocal(); });
    QObject::connect(onlineButton_, &QRadioButton::clicked, dialog_.get(),
                     [this] { OnBnClickedOnline(); });
    QObject::connect(publishButton_, &QPushButton::clicked, dialog_.get(),
                     [this] { OnBnClickedPublish(); });
    QObject::connect(gameTypeBox_, &QComboBox::activated, dialog_.get(),
                     [this] { OnCbnSelchangeGameType(); });
}

// Defined here because the header only declares QDialog, and unique_ptr needs the complete type to
// delete it.
CHighScoreDlg::~CHighScoreDlg() = default;

void CHighScoreDlg::DoModal() {
    if (dialog_ != nullptr) {
        dialog_->exec();
    }
}

bool CHighScoreDlg::OnInitDialog() {
    list_->setHeaderLabels({module_.String(lang::kRankColumn), module_.String(lang::kNameColumn),
                            module_.String(lang::kScoreColumn)});
    list_->headerItem()->setTextAlignment(kRankAt, kNumberAlignment);
    list_->headerItem()->setTextAlignment(kScoreAt, kNumberAlignment);
    gameTypeBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int type = 0; type < kGameTypeCount; ++type) {
        gameTypeBox_->addItem(module_.String(lang::kGameTypeNames + type));
    }
    gameTypeBox_->setCurrentIndex(static_cast<int>(gameType_));
    // Sized once every text is in, so the longest game type fits; the list's width is known
    // only once the dialog is laid out at that size.
    dialog_->adjustSize();
    if (QLayout* layout = dialog_->layout()) {
        layout->setGeometry(dialog_->rect());
    }
    const int width = list_->width();
    list_->setColumnWidth(kRankAt, width / 4);
    list_->setColumnWidth(kNameAt, width / 2 - kNameColumnShortfall);
    list_->setColumnWidth(kScoreAt, width / 4);
    localButton_->setChecked(true);
    FillList(TableOf(tables_, gameType_), gameType_);
    if (score_ == 0) {
        publishButton_->hide();
    } else {
        publishable_ = true;
    }
    return true;
}

void CHighScoreDlg::FillList(const HighScoreTable& table, GameType shownType) {
    list_->clear();
    QTreeWidgetItem* entry = nullptr;
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto* line =
            new QTreeWidgetItem(QStringList{QString::number(static_cast<int>(i) + 1), table[i].name,
                                            QString::number(table[i].score)});
        line->setTextAlignment(kRankAt, kNumberAlignment);
        line->setTextAlignment(kScoreAt, kNumberAlignment);
        list_->addTopLevelItem(line);
        // A new entry goes below every equal one, so the last match is the one just made.
        if (shownType == gameType_ && entryScore_ > 0 && table[i].score == entryScore_ &&
            table[i].name == entryName_) {
            entry = line;
        }
    }
    if (entry != nullptr) {
        QFont bold = list_->font();
        bold.setBold(true);
        for (int column = 0; column < list_->columnCount(); ++column) {
            entry->setFont(column, bold);
        }
        list_->setCurrentItem(entry);
        list_->scrollToItem(entry);
    }
}

// The index is -1 when nothing is selected, and TableOf does not check what it gets, so the clamp
// turns -1 into 0.
GameType CHighScoreDlg::SelectedGameType() const {
    return static_cast<GameType>(std::clamp(gameTypeBox_->currentIndex(), 0, kGameTypeCount - 1));
}

void CHighScoreDlg::OnBnClickedLocal() {
    FillList(TableOf(tables_, SelectedGameType()), SelectedGameType());
}

void CHighScoreDlg::OnCbnSelchangeGameType() {
    if (localButton_->isChecked()) {
        FillList(TableOf(tables_, SelectedGameType()), SelectedGameType());
    } else {
        OnBnClickedOnline();
    }
}

void CHighScoreDlg::OnBnClickedOnline() {
    FetchOnline();
}

OnlineTable CHighScoreDlg::FetchOnline() {
    list_->clear();
    const GameType selected = SelectedGameType();
    OnlineTable online;
    QString fault;
    {
        const ServiceWait wait(*dialog_);
        COrvi3DWebServiceT service(endpoint_);
        online = service.GetHighScores(static_cast<int>(selected), kHighScoreCapacity);
        fault = service.FaultText();
    }
    HighScoreTable shown;
    bool beaten = false;
    for (const OnlineEntry& entry : online.entries) {
        shown.push_back(
            CPlayer{entry.name.value_or(QString()), entry.highScore, static_cast<int>(selected)});
        beaten = beaten || entry.highScore < score_;
    }
    if (selected == gameType_ && score_ > 0) {
        publishable_ = beaten || online.count < kHighScoreCapacity;
        publishButton_->setEnabled(publishable_);
        publishButton_->setText(
            module_.String(publishable_ ? lang::kPublish : lang::kCannotPublish));
    }
    if (online.Fetched()) {
        FillList(shown, selected);
    } else {
        ShowFailure(FailureText(online.outcome, fault));
    }
    return online;
}

// A table that could not be fetched must not look like an empty one.
void CHighScoreDlg::ShowFailure(const QString& text) {
    list_->clear();
    auto* line = new QTreeWidgetItem(QStringList{text});
    line->setFlags(Qt::ItemIsEnabled);
    list_->addTopLevelItem(line);
    line->setFirstColumnSpanned(true);
}

QString CHighScoreDlg::FailureText(ServiceOutcome outcome, const QString& fault) const {
    switch (outcome) {
    case ServiceOutcome::Fault:
        return module_.String(lang::kServiceRefused).arg(fault);
    case ServiceOutcome::Malformed:
        return module_.String(lang::kAnswerUnreadable);
    default:
        return module_.String(lang::kServiceUnreachable);
    }
}

void CHighScoreDlg::OnBnClickedPublish() {
    localButton_->setChecked(false);
    onlineButton_->setChecked(true);
    OnBnClickedOnline();
    if (!publishable_) {
        return;
    }
    ServiceOutcome outcome = ServiceOutcome::Unreachable;
    QString fault;
    {
        const ServiceWait wait(*dialog_);
        COrvi3DWebServiceT service(endpoint_);
        outcome =
            service.PublisHighScore(name_, score_, publishingKey_, static_cast<int>(gameType_));
        fault = service.FaultText();
    }
    if (outcome == ServiceOutcome::TimedOut || outcome == ServiceOutcome::Lost) {
        // The service may have stored the score before its answer got lost; its table tells,
        // and a score found there is not published a second time.
        const OnlineTable after = FetchOnline();
        if (!after.Fetched() || !Holds(after)) {
            Tell(module_.String(lang::kPublicationUnknown));
            return;
        }
    } else if (outcome != ServiceOutcome::Done) {
        // A score the service did not take stays to publish, and the player may try again.
        Tell(module_.String(lang::kPublishFailed) + QStringLiteral("\n\n") +
             FailureText(outcome, fault));
        return;
    }
    // Once published, nothing of this dialog is published again.
    const bool shown = outcome != ServiceOutcome::Done;
    score_ = 0;
    publishable_ = false;
    publishButton_->setText(module_.String(lang::kPublished));
    publishButton_->setEnabled(false);
    if (!shown) {
        OnBnClickedOnline();
    }
}

bool CHighScoreDlg::Holds(const OnlineTable& table) const {
    return std::any_of(table.entries.begin(), table.entries.end(), [this](const OnlineEntry& e) {
        return e.highScore == score_ && e.name.value_or(QString()) == name_;
    });
}

void CHighScoreDlg::Tell(const QString& text) {
    QMessageBox::warning(dialog_.get(), QApplication::applicationDisplayName(), text);
}

} // namespace orvi
