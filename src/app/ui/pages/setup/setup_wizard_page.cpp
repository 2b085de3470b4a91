/*
 * Builds the wizard page and moves the user through its steps. The step widgets sit in one stack
 * whose index equals the step's value, while m_order holds the sequence shown; setStep is where
 * the two meet, and it brings title, card, indicator, notice, footer and focus into line with the
 * new step. Next validates the current step before moving, Back moves without a check. While
 * m_saving or m_checking is set, neither moves and the footer shows a busy button. Changes to the
 * state that the notice or footer reads need refreshNotice or refreshFooter to become visible.
 */
#include "ui/pages/setup/setup_wizard_page.h"

#include "ui/kit/base_card.h"
#include "ui/kit/busy_button.h"
#include "ui/kit/logo_tile.h"
#include "ui/kit/page_message_bar.h"
#include "ui/kit/password_field.h"
#include "ui/pages/setup/setup_finisher.h"
#include "ui/pages/setup/setup_form_steps.h"
#include "ui/pages/setup/setup_list_step.h"
#include "ui/pages/setup/setup_step_indicator.h"
#include "ui/pages/setup/setup_wizard_model.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace qf {
namespace {

constexpr int kContentWidth = 1180;

// Asks for the height of its step, so a short step gets a short card, and
// gives way (scrolling) when the window is too low for a long one.
class StepScrollArea final : public QScrollArea
{
public:
    // The widget must be resizable so that the step follows the width of the card; with the
    // horizontal bar off, there would be no other way to reach a part that is too wide. The
    // viewport is left unfilled so that the card shows through.
    explicit StepScrollArea(QWidget *parent)
        : QScrollArea(parent)
    {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        viewport()->setAutoFillBackground(false);
    }

    // QScrollArea limits its own size hint to a multiple of the font height, which would make a
    // long step scroll even in a tall window. This one passes on the full height of the content,
    // plus the frame above and below.
    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return {content.width(), content.height() + 2 * frameWidth()};
    }
    // Lets the layout squeeze the area down to 120 pixels before anything else has to give way;
    // from there on the step scrolls.
    QSize minimumSizeHint() const override { return {0, 120}; }
};

// The steps, measured by the shown one only. QStackedLayout asks every page
// for its height at a width, the hidden ones too, so a long list made a
// short step scroll.
class StepStack final : public QStackedWidget
{
public:
    int heightForWidth(int width) const override
    {
        const QWidget *shown = currentWidget();
        // The fallback serves an empty stack, which has no current widget.
        return shown ? shown->heightForWidth(width) : QStackedWidget::heightForWidth(width);
    }
};

constexpr int kFadeMs = 180;

// Fades a widget in through a temporary opacity effect. With the OutCubic curve most of the change
// comes early: after 90 of the 180 ms the opacity is already 0.875.
void fadeIn(QWidget *widget)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0.0);
    // The widget takes ownership of the effect and deletes the one it had, so a second fade
    // replaces the first effect rather than adding to it.
    widget->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(kFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // The effect goes once faded in: text fields render best without one.
    QObject::connect(animation, &QPropertyAnimation::finished, widget,
                     [widget] { widget->setGraphicsEffect(nullptr); });
    // The animation deletes itself at the end, so no pointer to it may be kept.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// The widgets are created without a parent here and get one when they are put into a layout or the
// stack below. A widget added to this list must be placed as well, or nothing will delete it.
SetupWizardPage::SetupWizardPage(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel)
    , m_subtitle(new QLabel)
    , m_indicator(new SetupStepIndicator)
    , m_cardTitle(new QLabel)
    , m_cardText(new QLabel)
    , m_notice(new QLabel)
    , m_steps(new StepStack)
    , m_organization(new SetupOrganizationStep)
    , m_admin(new SetupAdminStep)
    , m_proof(new SetupProofStep)
    , m_lists{new SetupListStep(SetupWizardModel::DonationCategoriesStep),
              new SetupListStep(SetupWizardModel::ExpenseCategoriesStep),
              new SetupListStep(SetupWizardModel::FundsStep)}
    , m_back(new QPushButton(Icons::icon(QStringLiteral("arrow_back"), colors::textSecondary, 18),
                             QStringLiteral("Back")))
    , m_main(new BusyButton(QStringLiteral("Continue")))
{
    setObjectName(QStringLiteral("setupWizardPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors::pageBackground);
    setPalette(palette);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("setupContent"));
    // The page may be wider than this; the stretches in the outer layout then share the rest.
    content->setMaximumWidth(kContentWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(0);

    // Header: logo tile, title and subtitle of the current step.
    auto *header = new QHBoxLayout;
    header->setSpacing(18);
    header->addWidget(new LogoTile(64, content));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    m_title->setObjectName(QStringLiteral("setupTitle"));
    m_title->setFont(AppTheme::font(28, QFont::Bold));
    m_subtitle->setObjectName(QStringLiteral("setupSubtitle"));
    m_subtitle->setProperty("role", QStringLiteral("subtitle"));
    m_subtitle->setWordWrap(true);
    titles->addStretch(1);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    titles->addStretch(1);
    header->addLayout(titles, 1);
    column->addLayout(header);
    column->addSpacing(24);

    column->addWidget(m_indicator);
    column->addSpacing(16);

    // The current step's card.
    auto *cardBody = new QWidget;
    auto *cardLayout = new QVBoxLayout(cardBody);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(6);
    m_cardTitle->setObjectName(QStringLiteral("setupCardTitle"));
    m_cardTitle->setFont(AppTheme::font(19, QFont::Bold));
    m_cardText->setObjectName(QStringLiteral("setupCardText"));
    m_cardText->setProperty("role", QStringLiteral("subtitle"));
    m_cardText->setWordWrap(true);
    cardLayout->addWidget(m_cardTitle);
    cardLayout->addWidget(m_cardText);
    m_notice->setObjectName(QStringLiteral("setupExistingDataNotice"));
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(QStringLiteral("background: #FFF7ED; color: #9A3412; border-radius: 10px; "
                                           "padding: 10px 14px;"));
    // Hidden until refreshNotice has a text for the current step, so an empty coloured box does
    // not show.
    m_notice->hide();
    cardLayout->addWidget(m_notice);
    cardLayout->addSpacing(16);
    // The order of these calls fixes the stack index, and setStep uses the step's value as that
    // index: church 0, administrator 1, the lists 2 to 4, proof 5. Changing the order here would
    // show the wrong step under the right title.
    m_steps->addWidget(m_organization);
    m_steps->addWidget(m_admin);
    for (SetupListStep *list : m_lists)
        m_steps->addWidget(list);
    // Index ProofStep, shown only over books already in use.
    m_steps->addWidget(m_proof);
    // The step scrolls inside the card, so a long list never pushes the
    // buttons below the window's edge.
    auto *stepScroll = new StepScrollArea(cardBody);
    stepScroll->setObjectName(QStringLiteral("setupStepScroll"));
    stepScroll->setStyleSheet(
        QStringLiteral("QScrollArea#setupStepScroll, QScrollArea#setupStepScroll > QWidget > "
                       "QWidget { background: transparent; }"));
    stepScroll->setWidget(m_steps);
    cardLayout->addWidget(stepScroll, 1);
    auto *card = new BaseCard(cardBody, 24, content);
    column->addWidget(card);
    column->addSpacing(16);

    // Footer: the note, Back and the main button.
    auto *footer = new QHBoxLayout;
    footer->setSpacing(12);
    auto *note = new QLabel(
        QStringLiteral("Fields marked with * are required. You can edit these settings later from Settings."),
        content);
    note->setObjectName(QStringLiteral("setupFooterNote"));
    note->setProperty("role", QStringLiteral("caption"));
    note->setWordWrap(true);
    footer->addWidget(note, 1);
    m_back->setParent(content);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setMinimumSize(110, 44);
    m_main->setParent(content);
    m_main->setObjectName(QStringLiteral("mainButton"));
    m_main->setProperty("variant", QStringLiteral("primary"));
    // Icon after the text: a forward arrow or a check mark.
    m_main->setLayoutDirection(Qt::RightToLeft);
    m_main->setMinimumSize(170, 44);
    footer->addWidget(m_back);
    footer->addWidget(m_main);
    column->addLayout(footer);
    // Takes up the spare height, so that a short card keeps its size and the footer stays right
    // below it.
    column->addStretch(1);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The content has the stretch and grows up to its maximum width; the two empty items get what
    // remains and centre it. In a page 1400 pixels wide, 220 are left over, 110 on each side.
    outer->addStretch(0);
    outer->addWidget(content, 1);
    outer->addStretch(0);

    connect(m_back, &QPushButton::clicked, this, &SetupWizardPage::previousStep);
    // What the button does is decided at the click, from the current step. This works with and
    // without the proof step, as both orders end with kLastStep.
    connect(m_main, &QPushButton::clicked, this, [this] {
        if (m_step == SetupWizardModel::kLastStep)
            finishSetup();
        else
            nextStep();
    });

    // The order must be filled before setStep, which looks up the step's position in it. Without
    // it the position would be -1 and the card would read "Step 0".
    m_order = SetupWizardModel::stepOrder(false);
    m_proof->setRecoveryKeyOnRecord(!SetupFinisher::recoveryKeyHashOnRecord().isEmpty());
    // Step 0 is already current at this point, so the call counts as no change: it fills in the
    // texts, notice and footer without a fade or a move of the focus.
    setStep(0, false);

    loadExisting();
}

// Chooses the notice for the current step. The first case that fits wins, and when none does the
// text stays empty and the label is hidden.
void SetupWizardPage::refreshNotice()
{
    QString text;
    if (m_step == SetupWizardModel::OrganizationStep &&
        (m_existing.needsProof() || m_existing.holdsRecords())) {
        text = QStringLiteral("The settings file is missing or damaged; your data is intact.");
        if (asksForProof())
            text +=
                QStringLiteral(" Enter the church details again; the next step asks for an administrator's "
                               "password or the recovery key before anything is written.");
    } else if (m_step == SetupWizardModel::AdminStep && m_provenAdmin) {
        // Tested before the recovery key, so if both were set, the notice about the proven account
        // would be shown.
        text = QStringLiteral("Filled in from the administrator account \"%1\". Finishing keeps it as the "
                              "administrator; another username adds a new one.")
                   .arg(m_provenAdmin->username);
    } else if (m_step == SetupWizardModel::AdminStep && m_provenByKey) {
        text =
            QStringLiteral("The recovery key was accepted. An existing username gets this password; another "
                           "username adds a new administrator.");
    } else if (SetupWizardModel::isListStep(m_step) && !listStep(m_step)->isEnabled()) {
        // Both tables run parallel to the list steps and share one index: step 3 gives index 1,
        // which reads "expense categories" and the "Categories" page.
        static const char *const kept[] = {"donation categories", "expense categories", "funds"};
        static const char *const pages[] = {"Categories", "Categories", "Funds"};
        const int index = m_step - SetupWizardModel::DonationCategoriesStep;
        text = QStringLiteral("These books already hold their %1, so they stay as they are and this list is "
                              "not used. Change them later on the %2 page.")
                   .arg(QLatin1String(kept[index]), QLatin1String(pages[index]));
    }
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

// Returns null for a step that is not a list, so check isListStep first or be certain of the step.
SetupListStep *SetupWizardPage::listStep(int step) const
{
    return SetupWizardModel::isListStep(step) ? m_lists[step - SetupWizardModel::DonationCategoriesStep]
                                              : nullptr;
}

// Defined here and not in the header because turning a BusyButton pointer into a QPushButton
// pointer needs the full class, which the header merely declares.
QPushButton *SetupWizardPage::mainButton() const
{
    return m_main;
}

QString SetupWizardPage::title() const
{
    return m_title->text();
}

QString SetupWizardPage::cardTitle() const
{
    return m_cardTitle->text();
}

// Takes a step value, not a position, and expects it to be in m_order. With the proof in the
// order, AdminStep has value 1 but position 2, so its card reads "Step 3".
void SetupWizardPage::setStep(int step, bool animated)
{
    // Must be worked out before m_step and the stack index are overwritten below. A repeated call
    // for the same step still refreshes the texts, but neither fades nor moves the focus.
    const bool changed = step != m_step || m_steps->currentIndex() != step;
    m_step = step;
    const int position = int(m_order.indexOf(step));
    const auto &text = SetupWizardModel::stepText(step);
    m_title->setText(text.title);
    m_subtitle->setText(text.subtitle);
    m_cardTitle->setText(SetupWizardModel::cardTitle(step, position + 1));
    m_cardText->setText(text.cardText);
    m_indicator->setSteps(m_order, position);
    m_steps->setCurrentIndex(step);
    // The card takes the height of the shown step only, not of the tallest.
    for (int i = 0; i < m_steps->count(); ++i)
        m_steps->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                          i == step ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // Makes the surrounding layouts ask for the size again, now that the size policies of the
    // pages have changed.
    m_steps->updateGeometry();
    refreshNotice();
    if (changed && animated && isVisible())
        fadeIn(m_steps->currentWidget());
    refreshFooter();
    // A hidden page cannot usefully take the focus; showEvent makes up for it.
    if (changed && isVisible())
        focusStep();
}

// The constructor sets the first step while the page is still hidden, so its focus is set here.
void SetupWizardPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    focusStep();
}

void SetupWizardPage::focusStep()
{
    // Typed text must land in a field: without this the first keys of a new
    // installation go nowhere, and after Continue they stay on the button.
    QTimer::singleShot(0, this, [this] {
        QWidget *step = m_steps->currentWidget();
        if (!step)
            return;
        // The search also finds line edits nested in other widgets, in the order of the object
        // tree and not of the Tab key. If none can take typing, as with a disabled list, the focus
        // stays where it was.
        for (QLineEdit *field : step->findChildren<QLineEdit *>())
            if (field->isVisibleTo(step) && field->isEnabled() && !field->isReadOnly() &&
                field->focusPolicy() != Qt::NoFocus) {
                field->setFocus(Qt::OtherFocusReason);
                field->selectAll(); // a suggested value is typed over, as after Tab
                return;
            }
    });
}

void SetupWizardPage::refreshFooter()
{
    m_back->setVisible(m_step != SetupWizardModel::OrganizationStep);
    m_back->setEnabled(!m_saving && !m_checking);
    // Saving wins over checking for the label. The early return leaves icon and idle text alone;
    // the refresh after the work has ended sets them for the step then shown.
    if (m_saving || m_checking) {
        m_main->setBusy(true, m_saving ? QStringLiteral("Saving...") : QStringLiteral("Checking..."));
        return;
    }
    const bool last = m_step == SetupWizardModel::kLastStep;
    m_main->setIcon(
        Icons::icon(last ? QStringLiteral("check") : QStringLiteral("arrow_forward"), Qt::white, 18));
    m_main->setIdleText(last ? QStringLiteral("Finish Setup") : QStringLiteral("Continue"));
    m_main->setBusy(false);
}

// Returns the first problem of the given step, or an empty string. It takes the step as a
// parameter, so steps other than the shown one can be checked too.
QString SetupWizardPage::validateStep(int step) const
{
    switch (step) {
    case SetupWizardModel::OrganizationStep:
        return SetupWizardModel::validateOrganization(m_organization->values());
    case SetupWizardModel::AdminStep:
        return SetupWizardModel::validateAdmin(m_admin->values());
    case SetupWizardModel::ProofStep:
        return SetupWizardModel::validateProof(m_proof->values());
    default:
        // Just the list steps may get here, since listStep gives null for others. A new step that
        // is not a list needs its own case above.
        return SetupWizardModel::validateTextList(step, listStep(step)->values());
    }
}

void SetupWizardPage::showMessage(const QString &message)
{
    PageMessageBar::showMessage(this, message);
}

void SetupWizardPage::nextStep()
{
    // Repeated here although the buttons are busy or disabled, because the method is public and
    // can be called without them.
    if (m_saving || m_checking)
        return;
    const QString problem = validateStep(m_step);
    if (!problem.isEmpty()) {
        showMessage(problem);
        return;
    }
    // Filled-in fields are not yet a proof, so the page does not advance here; checkProof takes
    // over.
    if (m_step == SetupWizardModel::ProofStep) {
        checkProof();
        return;
    }
    const int position = int(m_order.indexOf(m_step));
    // On the last step nothing happens: without the proof the position is 4, and 5 is not less
    // than the size 5.
    if (position + 1 < m_order.size())
        setStep(m_order.at(position + 1));
}

// Nothing is validated on the way back, so a half-filled step does not hold the user. On the first
// step the position is 0 and the call has no effect.
void SetupWizardPage::previousStep()
{
    if (m_saving || m_checking)
        return;
    const int position = int(m_order.indexOf(m_step));
    if (position > 0)
        setStep(m_order.at(position - 1));
}

// A single-line field passes Enter on to its parents after handling it, which is how the key
// arrives here.
void SetupWizardPage::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the main button, as in a dialog: a focused button takes
    // it itself, and a multi-line field keeps it for its line breaks.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget *focus = focusWidget();
        if (!qobject_cast<QTextEdit *>(focus) && !qobject_cast<QPlainTextEdit *>(focus)) {
            auto *button = qobject_cast<QPushButton *>(focus);
            // Another focused button inside the page, such as Back, is clicked itself. The main
            // button is left to the next branch, which also serves a text field or no focus at
            // all, and which asks first whether the button is enabled.
            if (button && isAncestorOf(button) && button != m_main)
                button->click();
            else if (m_main->isEnabled())
                m_main->click();
            // Stops the key from travelling on to the parent widgets, even when the main button
            // was disabled and nothing was clicked.
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace qf
