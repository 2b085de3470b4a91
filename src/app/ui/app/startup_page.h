#pragma once

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace qf {

// The first page of a normally started program. It shows a progress
// indicator until it has decided between the setup wizard and the login page,
// then shows that page in its own place.
class StartupPage final : public QWidget
{
    Q_OBJECT
public:
    enum class Destination { Undecided, SetupWizard, Login };

    // How the two destination pages are made. The setup wizard and login
    // modules install theirs at start-up; until then clearly named
    // placeholders stand in.
    struct DestinationFactories {
        std::function<QWidget *()> setupWizard;
        std::function<QWidget *()> login;
    };
    static void setDestinationFactories(DestinationFactories factories);

    // The decision is made once, right after the page is created (from the
    // event loop, so the progress indicator is seen while it runs).
    explicit StartupPage(QWidget *parent = nullptr);

    Destination destination() const { return m_destination; }
    QWidget *destinationPage() const { return m_destinationPage; }

Q_SIGNALS:
    void decided(qf::StartupPage::Destination destination);

private:
    void initialize();

    QStackedLayout *m_stack;
    Destination m_destination = Destination::Undecided;
    QWidget *m_destinationPage = nullptr;
};

} // namespace qf
