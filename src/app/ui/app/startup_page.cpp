/*
 * Shows a busy indicator, then puts either the login page or the setup wizard on top of it in one
 * stacked layout. The constructor only queues the decision, and initialize makes it once control
 * is back in the event loop. The page factories are shared by the whole process and read at that
 * moment, so they have to be installed before then.
 */
#include "ui/app/startup_page.h"

#include "ui/app/placeholder_page.h"
#include "ui/app/setup_check.h"
#include "ui/kit/busy_indicator.h"
#include "ui/theme/app_colors.h"

#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace qf {
namespace {

StartupPage::DestinationFactories &factories()
{
    // Built on first use, so it is ready however early a factory is installed.
    static StartupPage::DestinationFactories instance;
    return instance;
}

} // namespace

void StartupPage::setDestinationFactories(DestinationFactories destinationFactories)
{
    factories() = std::move(destinationFactories);
}

StartupPage::StartupPage(QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("startupPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors::pageBackground);
    setPalette(palette);

    auto *deciding = new QWidget(this);
    auto *layout = new QVBoxLayout(deciding);
    auto *indicator = new BusyIndicator(deciding);
    indicator->setObjectName(QStringLiteral("startupProgress"));
    layout->addWidget(indicator, 0, Qt::AlignCenter);
    m_stack->addWidget(deciding);

    // The page is the timer's context, so the call is dropped if the page is destroyed first. The
    // delay also lets the creator connect to decided before it is emitted.
    QTimer::singleShot(0, this, &StartupPage::initialize);
}

void StartupPage::initialize()
{
    // A second run would stack another destination page and emit decided again.
    if (m_destination != Destination::Undecided)
        return;
    m_destination = isSetupCompleted() ? Destination::Login : Destination::SetupWizard;

    const auto &make = m_destination == Destination::Login ? factories().login : factories().setupWizard;
    // A factory that is not set and one that returns null both lead to the placeholder.
    QWidget *page = make ? make() : nullptr;
    if (!page) {
        page = m_destination == Destination::Login
                   ? new PlaceholderPage(QStringLiteral("loginPage"), QStringLiteral("Sign In"))
                   : new PlaceholderPage(QStringLiteral("setupWizardPage"),
                                         QStringLiteral("Set Up Quillmoor Finance"));
    }
    // Set before decided is emitted, so a slot can already ask for the page.
    m_destinationPage = page;
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    Q_EMIT decided(m_destination);
}

} // namespace qf
