// One donation's whole road through the real program, in one process: the
// first start's setup wizard, sign-in, a donor, three gifts and a cash
// expense, a deposit with its four documents, a statement and a receipt, the
// dashboard, a backup restored through a restart, and the same books found
// again. Every step goes through the widgets a treasurer uses; every stored
// row is checked in the database and every written file is read back by a
// reader we did not write.
#include "base/platform/platform_services.h"
#include "base/time/clock.h"
#include "data/database/database_provider.h"
#include "data/session/current_user_session.h"
#include "data/settings/installation_settings.h"
#include "documents/engine/external_readers.h"
#include "support/iif_reader.h"
#include "support/temp_app_dirs.h"
#include "ui/app/app_roots.h"
#include "ui/app/startup_sequence.h"
#include "ui/kit/app_dropdown.h"
#include "ui/kit/list_card.h"
#include "ui/kit/qstring_printer.h"
#include "ui/kit/row_actions_delegate.h"
#include "ui/kit/stat_card.h"
#include "ui/pages/backups/backups_page.h"
#include "ui/pages/backups/backups_table_model.h"
#include "ui/pages/backups/restore_backup_dialog.h"
#include "ui/pages/dashboard/dashboard_page.h"
#include "ui/pages/deposits/deposit_details_dialog.h"
#include "ui/pages/donations/add_donation_dialog.h"
#include "ui/pages/donors/add_donor_dialog.h"
#include "ui/pages/expenses/add_expense_dialog.h"
#include "ui/pages/receipts/receipts_page.h"
#include "ui/pages/statements/statements_page.h"
#include "ui/shell/finance_shell.h"
#include "ui/shell/sidebar.h"
#include "ui/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace qf::test {
namespace {

// The desktop as the program sees it: paths it asked to open are recorded.
class RecordingShare final : public ShareService
{
public:
    explicit RecordingShare(std::shared_ptr<QStringList> opened)
        : m_opened(std::move(opened))
    {}
    bool shareFile(const QString &, const QString &, const QString &) override { return false; }
    // Answers true so that the program goes on as if a viewer had opened, while nothing is
    // launched. The tests count the recorded paths to know when a document is finished.
    bool openPath(const QString &path) override
    {
        m_opened->append(path);
        return true;
    }

private:
    // Shared with the fixture, so the recorded paths stay readable after the service itself is
    // destroyed.
    std::shared_ptr<QStringList> m_opened;
};

// The window a host registers: one real top-level window holding the root.
class HostWindow final : public WindowManagerService
{
public:
    HostWindow()
    {
        m_window->setObjectName(QStringLiteral("roadHostWindow"));
        new QVBoxLayout(m_window);
        m_window->layout()->setContentsMargins(0, 0, 0, 0);
    }
    // The content sits in the window's layout and is therefore its child, so it is deleted along
    // with the window.
    ~HostWindow() override { delete m_window; }
    QWidget *mainWindow() override { return m_window; }
    void setContent(QWidget *content) override
    {
        // The old root goes before the new one is added, so the window holds one root at a time.
        // On the first call the pointer is null and the delete does nothing.
        delete m_content;
        m_content = content;
        m_window->layout()->addWidget(content);
    }
    QWidget *content() const { return m_content; }

private:
    QWidget *m_window = new QWidget;
    // Turns null by itself if the root is destroyed elsewhere, which keeps setContent from
    // deleting it twice.
    QPointer<QWidget> m_content;
};

constexpr auto kUser = "ruthtreasurer";
// Typed into the wizard and again at each sign-in. It is also searched for in the stored user row,
// where it must not appear.
constexpr auto kPassword = "Sunday#2026";

// Holds the running program and the steps that drive it. The steps build on each other:
// createDeposit expects the three gifts and the expense, writeDepositDocuments needs m_depositId,
// and restoreBackup needs the file name that backUp noted. An ASSERT inside a step leaves only
// that step, so the test wraps each call in ASSERT_NO_FATAL_FAILURE to stop there. Starting the
// program is left to the test, because it happens twice.
class RoadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Nobody is seeded from an installation file: the wizard makes the administrator.
        setInstallationSettingsPathOverride(m_dirs.root() + QStringLiteral("/no-installation.json"));
        // Registered once for the whole test. stopProgram replaces only the window manager, so
        // both runs of the program record into the same list.
        PlatformServices::instance().registerShare(std::make_unique<RecordingShare>(m_opened));
    }

    void TearDown() override
    {
        // The program is stopped while its services are still registered, since its widgets may
        // use them until they are gone.
        stopProgram();
        PlatformServices::instance().clear();
        setInstallationSettingsPathOverride({});
    }

    // Starts the program the way the library's entry does once the host has
    // registered its window: the start-up sequence takes the lock, applies a
    // staged restore and shows the start page. The database opens at its
    // first use, as in a real run.
    void startProgram()
    {
        // Both starts use the same folder, so the second finds the database and the staged restore
        // that the first left there.
        m_database = std::make_unique<ScopedAppDatabase>(m_dirs.internalDir());
        auto window = std::make_unique<HostWindow>();
        // The plain pointer is taken before ownership moves to the services, because the
        // unique_ptr is empty afterwards.
        m_window = window.get();
        PlatformServices::instance().registerWindowManager(std::move(window));
        startApplication(*m_window);
        // Waits until the window's content is the program's root widget, which app() and the steps
        // look inside.
        ASSERT_TRUE(waitFor([&] { return qobject_cast<QuillmoorFinanceApp *>(m_window->content()); }));
    }

    // What quitting and starting again leaves behind: no window, no page, no
    // signed-in user and no open database connection.
    void stopProgram()
    {
        // After a failed start there may be no window. Otherwise the service gives up its
        // HostWindow, and m_window is cleared because it would point to a destroyed object.
        if (m_window) {
            PlatformServices::instance().registerWindowManager(nullptr);
            m_window = nullptr;
        }
        // Any other window (a dialog left open, a toast) goes too, before the
        // database its live queries read from.
        QList<QPointer<QWidget>> roots;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (!widget->parentWidget())
                roots.append(widget);
        // A root that went down with an earlier one has a null QPointer here, and deleting null
        // has no effect.
        for (const QPointer<QWidget> &root : roots)
            delete root.data();
        // Objects queued with deleteLater are destroyed now, before the database they may still be
        // reading from.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CurrentUserSession::instance().setCurrentUser(std::nullopt);
        // Closed last. The files stay in m_dirs, which is what the next startProgram reads.
        m_database.reset();
    }

    // Needs a started program, since m_window is used unchecked. Returns null while the window
    // holds something other than the program's root.
    QuillmoorFinanceApp *app() const { return qobject_cast<QuillmoorFinanceApp *>(m_window->content()); }
    AppDatabase &db() { return m_database->database(); }
    QString documents(const QString &folder) const
    {
        return m_dirs.documentsDir() + QStringLiteral("/Quillmoor Finance/") + folder;
    }

    // --- finding and using widgets ------------------------------------------

    static bool waitFor(const std::function<bool()> &condition, int timeoutMs = 30000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    template <typename T = QWidget> static T *child(const QObject *parent, const char *name)
    {
        // A null parent counts as not found, so a lookup below a failed lookup reports its own
        // name and does not crash.
        T *found = parent ? parent->findChild<T *>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << "no child named " << name;
        return found;
    }

    // The visible widget of a type under parent, once it appears.
    template <typename T> static T *waitForShown(const QObject *parent)
    {
        T *found = nullptr;
        // Hidden widgets of the same type are passed over, so a dialog that was closed but not yet
        // deleted is not picked up. If several are visible, the last one found is returned.
        waitFor([&] {
            for (T *candidate : parent->findChildren<T *>())
                if (candidate->isVisible())
                    found = candidate;
            return found != nullptr;
        });
        EXPECT_NE(found, nullptr) << "nothing of type " << T::staticMetaObject.className() << " shown";
        return found;
    }

    static void type(const QWidget *parent, const char *name, const QString &text)
    {
        if (auto *edit = child<QLineEdit>(parent, name)) {
            // The focus is set first, as a user would do it. The field is then emptied, so that a
            // suggested value does not end up in front of the typed text.
            edit->setFocus();
            edit->clear();
            QTest::keyClicks(edit, text);
        }
    }

    static void click(const QWidget *parent, const char *name)
    {
        // A missing button has already failed the test inside child, so nothing is clicked.
        if (auto *button = child<QAbstractButton>(parent, name))
            QTest::mouseClick(button, Qt::LeftButton);
    }

    // Picks the entry shown as `label` with the keyboard, as a user does
    // without opening the list: Home, then Down until it shows.
    static void choose(const QWidget *parent, const char *name, const QString &label)
    {
        auto *dropdown = child<AppDropdown>(parent, name);
        ASSERT_NE(dropdown, nullptr);
        dropdown->setFocus();
        QTest::keyClick(dropdown, Qt::Key_Home);
        // The text is checked before each key press, so for the third entry this is Home and two
        // Downs. The count limits the loop, and an absent label ends in the assertion below
        // instead of an endless search.
        for (int i = 0; i < dropdown->count() && dropdown->currentText() != label; ++i)
            QTest::keyClick(dropdown, Qt::Key_Down);
        ASSERT_EQ(dropdown->currentText(), label) << name;
        // The label alone would show what is displayed. The value the control holds must match it
        // too.
        ASSERT_EQ(dropdown->value(), dropdown->shownValue()) << name << ": the choice is held";
    }

    // Clicks a row's action button where the list paints it.
    static void clickRowAction(QTableView *table, int row, int actionId)
    {
        // The action buttons are painted by the delegate and are not widgets, so child cannot find
        // them. Their place has to be asked of the delegate.
        auto *delegate = qobject_cast<RowActionsDelegate *>(table->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        // The slot is the action's position in the delegate's list, which need not equal its id.
        // It stays -1 if the action is not offered.
        int slot = -1;
        for (int i = 0; i < delegate->actions().size(); ++i)
            if (delegate->actions().at(i).id == actionId)
                slot = i;
        ASSERT_GE(slot, 0);
        const QModelIndex cell = table->model()->index(row, delegate->actionsColumn());
        // Scrolling comes before visualRect, because the rectangle depends on the scroll position
        // and a row outside the view cannot be clicked.
        table->scrollTo(cell);
        const QPoint at = delegate->actionRect(table->visualRect(cell), slot).center();
        // The point is in viewport coordinates, so the click goes to the viewport and not to the
        // table around it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    }

    // Clicks a row's check box in the first column.
    static void tick(QTableView *table, int row)
    {
        const QModelIndex cell = table->model()->index(row, 0);
        // The row is scrolled into view first, so the centre of its cell is a point that can be
        // clicked.
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    }

    // "first|second" for every row of a list, as shown.
    static QStringList columnTexts(const QTableView *table, int first, int second)
    {
        QStringList texts;
        // Reads the model's display text in row order, so a comparison covers the sorting as well
        // as the figures.
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->index(row, first).data().toString() + QLatin1Char('|') +
                         table->model()->index(row, second).data().toString();
        return texts;
    }

    // Null until the shell has been created, which signIn uses as its sign that the login went
    // through.
    FinanceShell *shell() const { return app() ? app()->findChild<FinanceShell *>() : nullptr; }

    // Opens a sidebar entry by its button and returns the entry's page.
    template <typename Page> Page *openEntry(const char *sidebarItem)
    {
        FinanceShell *finance = shell();
        // The function returns a value, so a fatal ASSERT is not possible here. Callers check the
        // result for null.
        EXPECT_NE(finance, nullptr);
        if (!finance)
            return nullptr;
        click(finance->sidebar(), sidebarItem);
        Page *page = nullptr;
        // Waits until the current page has the wanted type. With QWidget as Page any current page
        // fits, so those callers identify theirs through its named children.
        waitFor([&] { return (page = qobject_cast<Page *>(finance->entryPage())) != nullptr; });
        EXPECT_NE(page, nullptr) << sidebarItem;
        return page;
    }

    static QString card(const QWidget *page, const char *name)
    {
        const auto *stat = child<StatCard>(page, name);
        // A missing card fails the test in child and gives empty text here, which matches none of
        // the expected amounts.
        return stat ? stat->value() : QString();
    }

    // --- the database as stored --------------------------------------------

    QStringList rows(const QString &sql, const QVariantList &arguments = {})
    {
        QStringList lines;
        // Waits for the query, so the lines show what is stored at this moment and not what a page
        // has loaded.
        for (const QVariantList &row : db().customSelect(sql, arguments).result()) {
            QStringList values;
            // NULL is written out so that it differs from empty text. Whole amounts lose their
            // decimals, so 405.0 reads as "405".
            for (const QVariant &value : row)
                values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            lines << values.join(QLatin1Char('|'));
        }
        return lines;
    }

    // The books a treasurer cares about, in one comparable listing.
    QStringList books()
    {
        // Sorting by id makes two listings comparable line by line. Users and the activity log are
        // left out, because the log gains entries through the restore and the new sign-in while
        // the books must come back unchanged.
        static const std::pair<const char *, const char *> tables[] = {
            {"donors",
             "SELECT id, first_name, last_name, envelope_number, email, address FROM donors ORDER BY id"},
            {"donations", "SELECT id, donor_id, amount, fund, category_id, method, donation_date, "
                          "reference_number, deposited, is_special_donation, special_donation_name, "
                          "tax_deductible FROM donations ORDER BY id"},
            {"expenses", "SELECT id, fund_id, amount, category, payee, payment_method, bank_deposit_id "
                         "FROM expenses ORDER BY id"},
            {"deposits", "SELECT id, bank_account, total_amount, description, exported FROM bank_deposits "
                         "ORDER BY id"},
            {"items", "SELECT bank_deposit_id, donation_id FROM bank_deposit_items ORDER BY id"},
            {"funds", "SELECT id, name, quickbooks_account, active FROM funds ORDER BY id"}};
        QStringList all;
        // Each table's name goes in front of its rows, so a row cannot be mistaken for one of
        // another table and an empty table still shows.
        for (const auto &[name, sql] : tables)
            all << QString::fromLatin1(name) + QLatin1Char(':') << rows(QString::fromLatin1(sql));
        return all;
    }

    // Each line reads "module|action" in the order of insertion, which makes the sequence of steps
    // itself testable.
    QStringList logActions() { return rows("SELECT module, action FROM activity_logs ORDER BY id"); }

    // --- the steps ------------------------------------------------------------

    void setUpTheChurch();
    void signIn();
    void addDonor();
    void addDonation(const QString &find, const QString &amount, const QString &fund, const QString &category,
                     const QString &method, const QString &reference = {});
    void addSpecialOffering();
    void addCashExpense();
    void createDeposit();
    void writeDepositDocuments();
    void writeStatementAndReceipt();
    void backUp();
    void restoreBackup();

    // Time stands still at 14 June 2026, 11:00. The documents can therefore be checked for
    // "6/14/2026", and a gift's stored date for equality with the current time. Declared first, it
    // covers the life of the other members.
    FixedClockScope m_clock{QDateTime(QDate(2026, 6, 14), QTime(11, 0))};
    // Lives as long as the fixture, so databases, backups and documents survive the stop and the
    // second start.
    TempAppDirs m_dirs;
    std::shared_ptr<QStringList> m_opened = std::make_shared<QStringList>();
    std::unique_ptr<ScopedAppDatabase> m_database;
    HostWindow *m_window = nullptr;
    // Set by createDeposit and used afterwards to build the deposit number and the expected
    // document names.
    RowId m_depositId = 0;
    // The listing taken just before the backup, compared with the books after the restart.
    QStringList m_backedUp;
    // The bare file name, by which restoreBackup finds the right row among the listed backups.
    QString m_backupFile;
};

void RoadTest::setUpTheChurch()
{
    // Fills in the first-start wizard step by step, until the login page replaces it. Each step
    // must be visible before its fields are used.
    QWidget *wizard = nullptr;
    ASSERT_TRUE(
        waitFor([&] { return (wizard = app()->findChild<QWidget *>("setupWizardPage")) != nullptr; }));
    const QWidget *church = child(wizard, "setupOrganizationStep");
    const std::pair<const char *, const char *> fields[] = {{"organizationNameField", "Grace Chapel"},
                                                            {"legalNameField", "Grace Chapel Inc."},
                                                            {"addressField", "1 Elm St"},
                                                            {"cityField", "Springfield"},
                                                            {"stateField", "IL"},
                                                            {"zipCodeField", "62701"},
                                                            {"taxIdField", "12-3456789"}};
    for (const auto &[name, value] : fields)
        type(church, name, QString::fromUtf8(value));
    // The same button moves each step forward, so pressing it before the next step shows would act
    // on the old one.
    click(wizard, "mainButton");

    const QWidget *admin = child(wizard, "setupAdminStep");
    // Typing waits for the step to be shown, since a hidden field cannot take the keyboard focus.
    ASSERT_TRUE(waitFor([&] { return admin->isVisible(); }));
    type(admin, "adminEmailField", QStringLiteral("ruth@gracechapel.org"));
    type(admin, "adminUsernameField", QString::fromLatin1(kUser));
    type(admin, "adminPasswordField", QString::fromLatin1(kPassword));
    // Categories, expense categories and funds keep the recommended lists.
    for (int step = 2; step <= 4; ++step) {
        // The first pass leaves the administrator step, and the next two leave list steps 2 and 3.
        // The click after the loop finishes step 4.
        click(wizard, "mainButton");
        // The names run from setupListStep2 to setupListStep4. The byte array is kept in a
        // variable because child receives a pointer into it.
        const QByteArray name = QStringLiteral("setupListStep%1").arg(step).toLatin1();
        const QWidget *list = child(wizard, name.constData());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitFor([&] { return list->isVisible(); })) << "step " << step;
    }
    click(wizard, "mainButton");

    // The recovery key is shown once and must be acknowledged.
    QWidget *key = nullptr;
    // The dialog may exist before it is shown, so both its presence and its visibility are
    // awaited.
    ASSERT_TRUE(waitFor([&] {
        key = wizard->findChild<QWidget *>(QStringLiteral("recoveryKeyDialog"));
        return key && key->isVisible();
    }));
    // Ticked before the continue button is pressed, as the acknowledgement has to be in place
    // first.
    child<QCheckBox>(key, "recoveryKeySavedCheck")->click();
    click(key, "recoveryKeyContinueButton");
    ASSERT_TRUE(waitFor([&] { return app()->findChild<QWidget *>("loginPage") != nullptr; }));

    // The wizard's funds with their accounts, and the administrator it made.
    EXPECT_EQ(rows("SELECT name, quickbooks_account, active FROM funds ORDER BY id"),
              (QStringList{"General|General|1", "Building Fund|Building Fund|1",
                           "Missions Fund|Missions Fund|1", "Youth Fund|Youth Fund|1"}));
    // instr gives 0 when the typed password does not occur in the stored value. The comparison
    // then yields 1, the last figure of the expected row.
    EXPECT_EQ(rows("SELECT username, role, active, instr(password, ?) = 0 FROM users",
                   {QString::fromLatin1(kPassword)}),
              QStringList{QStringLiteral("%1|Admin|1|1").arg(QString::fromLatin1(kUser))})
        << "one administrator, its password stored only as a hash";
}

void RoadTest::signIn()
{
    QWidget *login = nullptr;
    // Used after the wizard and again after the restart, so it waits for the login page itself.
    ASSERT_TRUE(waitFor([&] { return (login = app()->findChild<QWidget *>("loginPage")) != nullptr; }));
    type(login, "usernameField", QString::fromLatin1(kUser));
    type(login, "passwordField", QString::fromLatin1(kPassword));
    click(login, "signInButton");
    ASSERT_TRUE(waitFor([&] { return shell() != nullptr; }));
    // Checked as fatal because the next line reads the user name out of the optional.
    ASSERT_TRUE(CurrentUserSession::instance().currentUser().has_value());
    EXPECT_EQ(CurrentUserSession::instance().currentUser()->username, QString::fromLatin1(kUser));
}

void RoadTest::addDonor()
{
    auto *page = openEntry<QWidget>("sidebarItem_Donors");
    ASSERT_NE(page, nullptr);
    click(page, "addDonorButton");
    // Kept in a QPointer because the dialog may be deleted once it closes. The wait below can then
    // test for null and not touch freed memory.
    QPointer<AddDonorDialog> dialog = waitForShown<AddDonorDialog>(page);
    ASSERT_TRUE(dialog);
    const std::pair<const char *, const char *> fields[] = {
        {"firstNameField", "Ruth"},    {"lastNameField", "Okafor"},
        {"envelopeNumberField", "42"}, {"emailField", "ruth@example.org"},
        {"addressField", "9 Oak Ave"}, {"cityField", "Springfield"},
        {"stateField", "IL"},          {"zipCodeField", "62704"}};
    for (const auto &[name, value] : fields)
        type(dialog, name, QString::fromUtf8(value));
    click(dialog, "donorDialogSave");
    // Hidden and deleted both count as closed. A dialog that stays open after Save runs into the
    // time limit and fails.
    ASSERT_TRUE(waitFor([&] { return dialog.isNull() || !dialog->isVisible(); }));
    // The condition selects Ruth's row, so other donors in the table do not disturb the
    // comparison.
    EXPECT_EQ(rows("SELECT first_name, last_name, envelope_number, email FROM donors WHERE "
                   "first_name = 'Ruth'"),
              QStringList{"Ruth|Okafor|42|ruth@example.org"});
}

// Enters one gift through the dialog. `find` is what gets typed into the donor search, here the
// envelope number, and an empty reference leaves that field alone.
void RoadTest::addDonation(const QString &find, const QString &amount, const QString &fund,
                           const QString &category, const QString &method, const QString &reference)
{
    // The count comes from the database, so the step works for the first gift as well as for the
    // one after the backup.
    const int before = rows("SELECT id FROM donations").size();
    auto *page = openEntry<QWidget>("sidebarItem_Donations");
    ASSERT_NE(page, nullptr);
    auto *list = child<QTableView>(page, "donationsTable");
    // The list has to catch up with the database first. Otherwise the growth checked at the end
    // could come from an earlier gift.
    ASSERT_TRUE(waitFor([&] { return list->model()->rowCount() == before; }));
    click(page, "addDonationButton");
    QPointer<AddDonationDialog> dialog = waitForShown<AddDonationDialog>(page);
    ASSERT_TRUE(dialog);
    // Choosing from the dropdowns needs their lists, which are there once loading has ended.
    ASSERT_TRUE(waitFor([&] { return !dialog->isLoading(); }));
    // Keyboard focus belongs to the active window, as on a desktop.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The envelope number, then Enter, picks the donor and moves on to the amount.
    auto *findField = child<QLineEdit>(dialog, "donorFindField");
    findField->setFocus();
    QTest::keyClicks(findField, find);
    QTest::keyClick(findField, Qt::Key_Return);
    // Shows that Enter moved the focus. Without this check the amount could be typed into the
    // search field.
    ASSERT_EQ(QApplication::focusWidget(), child<QWidget>(dialog, "amountField"));
    // Typed into whatever has the focus. The type helper would set the focus itself and so hide a
    // broken keyboard path.
    QTest::keyClicks(QApplication::focusWidget(), amount);
    // A fatal failure inside choose leaves only choose. The wrapper ends this step too, before a
    // gift with the wrong fund is saved.
    ASSERT_NO_FATAL_FAILURE(choose(dialog, "fundField", fund));
    ASSERT_NO_FATAL_FAILURE(choose(dialog, "categoryField", category));
    ASSERT_NO_FATAL_FAILURE(choose(dialog, "methodField", method));
    if (!reference.isEmpty())
        type(dialog, "referenceField", reference);
    click(dialog, "saveButton");
    ASSERT_TRUE(waitFor([&] { return dialog.isNull() || !dialog->isVisible(); }));
    // Exactly one row more, so a double save would not pass.
    ASSERT_TRUE(waitFor([&] { return rows("SELECT id FROM donations").size() == before + 1; }));
    // The list must follow the new row by itself, since the page is not opened again.
    EXPECT_TRUE(waitFor([&] { return list->model()->rowCount() == before + 1; })) << "the list shows it";
}

void RoadTest::addSpecialOffering()
{
    auto *page = openEntry<QWidget>("sidebarItem_Donations");
    ASSERT_NE(page, nullptr);
    click(page, "addSpecialDonationButton");
    QPointer<AddDonationDialog> dialog = waitForShown<AddDonationDialog>(page);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitFor([&] { return !dialog->isLoading(); }));
    // A special gift is identified by its name and not by a donor, so there is no donor search in
    // this step.
    type(dialog, "specialNameField", QStringLiteral("Youth Camp"));
    type(dialog, "amountField", QStringLiteral("75"));
    ASSERT_NO_FATAL_FAILURE(choose(dialog, "fundField", QStringLiteral("Missions Fund")));
    ASSERT_NO_FATAL_FAILURE(choose(dialog, "categoryField", QStringLiteral("Special Offering")));
    ASSERT_NO_FATAL_FAILURE(choose(dialog, "methodField", QStringLiteral("Cash")));
    click(dialog, "saveButton");
    ASSERT_TRUE(waitFor([&] { return dialog.isNull() || !dialog->isVisible(); }));
    // The flag keeps the two ordinary gifts out of the count.
    ASSERT_TRUE(
        waitFor([&] { return rows("SELECT id FROM donations WHERE is_special_donation = 1").size() == 1; }));
}

void RoadTest::addCashExpense()
{
    auto *page = openEntry<QWidget>("sidebarItem_Expenses");
    ASSERT_NE(page, nullptr);
    click(page, "addExpenseButton");
    QPointer<AddExpenseDialog> dialog = waitForShown<AddExpenseDialog>(page);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitFor([&] { return !dialog->isLoading(); }));
    type(dialog, "payeeField", QStringLiteral("Hardware Corner"));
    type(dialog, "amountField", QStringLiteral("20"));
    ASSERT_NO_FATAL_FAILURE(choose(dialog, "fundField", QStringLiteral("General")));
    ASSERT_NO_FATAL_FAILURE(choose(dialog, "categoryField", QStringLiteral("Maintenance")));
    ASSERT_NO_FATAL_FAILURE(choose(dialog, "methodField", QStringLiteral("Cash")));
    click(dialog, "saveButton");
    // A warning also ends the wait. An unexpected question is then reported at once, not after the
    // full 30 seconds.
    ASSERT_TRUE(waitFor([&] { return dialog.isNull() || !dialog->isVisible() || dialog->warning(); }));
    // Null is tested first, because a saved dialog may already have been deleted.
    ASSERT_TRUE(dialog.isNull() || !dialog->warning()) << "$20 of General's $100 needs no overdraft question";
    ASSERT_TRUE(waitFor([&] { return rows("SELECT id FROM expenses").size() == 1; }));
}

void RoadTest::createDeposit()
{
    auto *page = openEntry<QWidget>("sidebarItem_BankDeposits");
    ASSERT_NE(page, nullptr);
    auto *gifts = child<QTableView>(page, "undepositedDonationsTable");
    auto *expenses = child<QTableView>(page, "cashExpensesTable");
    // Both lists must be complete before anything is selected. Selecting earlier could leave a
    // gift out of the deposit.
    ASSERT_TRUE(
        waitFor([&] { return gifts->model()->rowCount() == 3 && expenses->model()->rowCount() == 1; }));
    click(page, "selectAllDonationsBox");
    // The select-all box belongs to the gifts, so the cash expense is ticked separately. Without
    // it the deposit would come to 425 instead of 405.
    tick(expenses, 0);
    type(page, "bankAccountField", QStringLiteral("Main Checking"));
    type(page, "depositDescriptionField", QStringLiteral("Sunday June 14"));
    click(page, "createDepositButton");
    // An empty list of undeposited gifts shows that the deposit is stored and that the page has
    // noticed it.
    ASSERT_TRUE(waitFor([&] { return gifts->model()->rowCount() == 0; }));

    // One deposit of $425 less the $20 paid out in cash, its three items,
    // every gift marked deposited and the expense tied to it.
    const QStringList deposits = rows("SELECT id, bank_account, total_amount, description, exported "
                                      "FROM bank_deposits");
    ASSERT_EQ(deposits.size(), 1);
    // The id is the part before the first bar. For "1|Main Checking|405|Sunday June 14|0" that is
    // 1.
    m_depositId = deposits.first().section(QLatin1Char('|'), 0, 0).toLongLong();
    // Section 1 onwards is the rest of the row. The closing 0 means not yet exported, which the
    // IIF document changes later.
    EXPECT_EQ(deposits.first().section(QLatin1Char('|'), 1),
              QStringLiteral("Main Checking|405|Sunday June 14|0"));
    // The first column compares the item's deposit id with ours, so 1 means it belongs to this
    // deposit. Sorting by amount gives a fixed order of 75, 100 and 250.
    EXPECT_EQ(rows("SELECT i.bank_deposit_id = ?, d.amount FROM bank_deposit_items i JOIN donations d "
                   "ON d.id = i.donation_id ORDER BY d.amount",
                   {m_depositId}),
              (QStringList{"1|75", "1|100", "1|250"}));
    EXPECT_EQ(rows("SELECT count(*) FROM donations WHERE deposited = 1"), QStringList{"3"});
    EXPECT_EQ(rows("SELECT bank_deposit_id FROM expenses"), QStringList{QString::number(m_depositId)});
}

void RoadTest::writeDepositDocuments()
{
    auto *page = openEntry<QWidget>("sidebarItem_BankDeposits");
    ASSERT_NE(page, nullptr);
    auto *history = child<QTableView>(page, "depositsTable");
    ASSERT_TRUE(waitFor([&] { return history->model()->rowCount() == 1; }));
    history->setFocus();
    history->setCurrentIndex(history->model()->index(0, 0));
    // The deposit is opened from the keyboard, which needs both the focus and a current row set
    // just before.
    QTest::keyClick(history, Qt::Key_Return);
    QPointer<DepositDetailsDialog> details = waitForShown<DepositDetailsDialog>(page);
    ASSERT_TRUE(details);
    // The documents are made from the loaded deposit, so no button is pressed before loading is
    // done.
    ASSERT_TRUE(waitFor([&] { return details->isLoaded(); }));

    // Paths from earlier steps are dropped, so the four documents stand at positions 0 to 3.
    m_opened->clear();
    for (const char *button : {"openPdfButton", "openCsvButton", "openExcelButton", "openIifButton"}) {
        const qsizetype before = m_opened->size();
        click(details, button);
        // Both conditions are needed: the path shows that the file was handed over, and the idle
        // dialog that the next button will be accepted. Writing a document gets 60 seconds.
        ASSERT_TRUE(waitFor([&] { return !details->isBusy() && m_opened->size() == before + 1; }, 60000))
            << button << ": " << details->message().toStdString();
    }
    // The id is padded with zeros to six digits, so deposit 1 becomes DEP-000001.
    const QString number = QStringLiteral("DEP-%1").arg(m_depositId, 6, 10, QLatin1Char('0'));
    const QStringList opened = *m_opened;
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened[0], documents("Deposits/") + number + QStringLiteral(".pdf"));
    EXPECT_EQ(opened[1], documents("Deposits/") + number + QStringLiteral(".csv"));
    EXPECT_EQ(opened[2], documents("Deposits/") + number + QStringLiteral(".xlsx"));
    // For the IIF the folder and the ending are checked, and its file name is left open.
    EXPECT_EQ(QFileInfo(opened[3]).path(), documents("QuickBooks Exports"));
    EXPECT_TRUE(opened[3].endsWith(QStringLiteral(".iif")));
    EXPECT_EQ(rows("SELECT exported FROM bank_deposits"), QStringList{"1"}) << "the IIF marks it exported";

    // The PDF as poppler reads it.
    const ProcessOutput pdf = pdfToText(opened[0]);
    // Fatal, because searching the text of a failed reader would bury the real cause under missing
    // words.
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
    // The gross 425, the 20 paid out and the net 405 must all appear, so a document with only the
    // final sum does not pass.
    for (const QString &text :
         {number, QStringLiteral("Grace Chapel"), QStringLiteral("Main Checking"),
          QStringLiteral("Ruth Okafor"), QStringLiteral("Hardware Corner"), QStringLiteral("$405.00"),
          QStringLiteral("$425.00"), QStringLiteral("$20.00")})
        EXPECT_TRUE(pdf.out.contains(text)) << text.toStdString() << " not in\n" << pdf.out.toStdString();

    // The CSV, line by line.
    QFile csvFile(opened[1]);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(csvFile.readAll());
    QStringList csvLines = csv.split(QLatin1Char('\n'));
    // A carriage return is cut off each line, so the comparison works with either kind of line
    // ending.
    for (QString &line : csvLines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Cash donations are 100 + 75 = 175, as the 250 came by check. The net total is 425 - 20 =
    // 405.
    for (const QString &line :
         {QStringLiteral("Deposit ID,%1").arg(m_depositId), QStringLiteral("Bank Account,\"Main Checking\""),
          QStringLiteral("Donations Total,425.00"), QStringLiteral("Cash Donations,175.00"),
          QStringLiteral("Cash Expenses Applied,-20.00"), QStringLiteral("Net Deposit Total,405.00"),
          QStringLiteral("\"Ruth Okafor\",\"General\",\"Cash\",\"6/14/2026\",\"100.00\""),
          QStringLiteral("\"Ruth Okafor\",\"Building Fund\",\"Check\",\"6/14/2026\",\"250.00\""),
          QStringLiteral("\"Hardware Corner\",\"General\",\"Maintenance\",\"Cash\",\"6/14/2026\","
                         "\"-20.00\"")})
        EXPECT_TRUE(csvLines.contains(line)) << line.toStdString() << " not in\n" << csv.toStdString();
    // Only the start of the cell is compared, so text after the offering's name is allowed.
    EXPECT_TRUE(csv.contains(QStringLiteral("\"Youth Camp"))) << csv.toStdString();

    // The workbook through openpyxl: numbers stay numbers.
    const QJsonObject xlsx = readXlsx(opened[2]);
    ASSERT_FALSE(xlsx.contains(QStringLiteral("error"))) << xlsx.value("error").toString().toStdString();
    QStringList numbers;
    QStringList texts;
    for (const QJsonValue &row : xlsx.value(QStringLiteral("rows")).toArray())
        for (const QJsonValue &cell : row.toArray()) {
            const QJsonObject c = cell.toObject();
            // Numeric cells and text cells are sorted into separate lists. An amount written as
            // text lands in `texts` and is then missed among the numbers.
            if (c.value(QStringLiteral("t")).toString() == QLatin1String("n") &&
                !c.value(QStringLiteral("v")).isNull())
                numbers << QString::number(c.value(QStringLiteral("v")).toDouble(), 'f', 2);
            else if (c.value(QStringLiteral("v")).isString())
                texts << c.value(QStringLiteral("v")).toString();
        }
    // Numbers were formatted with two decimals, so a cell holding 425 is found as "425.00".
    for (const char *figure : {"425.00", "175.00", "405.00", "100.00", "250.00", "75.00"})
        EXPECT_TRUE(numbers.contains(QLatin1String(figure))) << figure << " not a number cell";
    EXPECT_TRUE(texts.contains(QStringLiteral("Ruth Okafor")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Hardware Corner")));

    // The IIF as QuickBooks reads it: the deposit, one split a gift, the cash
    // expense paid out, and the splits balancing the transaction to the cent.
    QFile iifFile(opened[3]);
    ASSERT_TRUE(iifFile.open(QIODevice::ReadOnly));
    const IifFile iif = parseIif(iifFile.readAll());
    const IifLine trns = iif.transaction();
    // The fixed positions read below depend on this length, so a shorter line stops the step here.
    ASSERT_EQ(trns.fields.size(), 7);
    EXPECT_EQ(trns.fields[2], QStringLiteral("6/14/2026"));
    EXPECT_EQ(trns.fields[4], QStringLiteral("405.00"));
    EXPECT_EQ(trns.fields[5], number);
    QStringList splits;
    qint64 splitCents = 0;
    for (const IifLine &split : iif.splits()) {
        // Field 3 names the account and field 4 the amount. value() gives empty text for a missing
        // field, which then shows up in the comparison.
        splits << split.fields.value(3) + QLatin1Char('|') + split.fields.value(4);
        splitCents += iifCents(split.fields.value(4));
    }
    // Sorted so that the order of the splits in the file does not matter.
    splits.sort();
    EXPECT_EQ(splits, (QStringList{"Building Fund|-250.00", "General|-100.00", "Maintenance|20.00",
                                   "Missions Fund|-75.00"}));
    // In cents the splits are -25000 - 10000 + 2000 - 7500 = -40500, the exact opposite of the
    // deposit's 40500. Whole cents avoid rounding differences.
    EXPECT_EQ(splitCents, -iifCents(trns.fields[4])) << "the splits balance the deposit";

    // Closed so that the dialog does not stand in front of the next page.
    details->close();
}

void RoadTest::writeStatementAndReceipt()
{
    // Emptied so that the statement becomes entry 1 and the receipt entry 2, which the waits below
    // count on.
    m_opened->clear();
    auto *statements = openEntry<StatementsPage>("sidebarItem_Statements");
    ASSERT_NE(statements, nullptr);
    QTableView *statementRows = statements->list()->table();
    // One row is expected, because Ruth is the only donor with gifts in her own name.
    ASSERT_TRUE(waitFor([&] { return statementRows->model()->rowCount() == 1; }))
        << "the collective offering has no statement of its own";
    clickRowAction(statementRows, 0, StatementsPage::OpenAction);
    ASSERT_TRUE(waitFor([&] { return m_opened->size() == 1 && !statements->isBusy(); }, 60000));
    const QString statement = m_opened->first();
    EXPECT_EQ(QFileInfo(statement).path(), documents("Statements"));
    const ProcessOutput statementText = pdfToText(statement);
    ASSERT_EQ(statementText.exitCode, 0) << statementText.err.toStdString();
    // Her own gifts are 100 + 250 = 350.
    for (const QString &text : {QStringLiteral("Ruth Okafor"), QStringLiteral("#42"), QStringLiteral("2026"),
                                QStringLiteral("$350.00")})
        EXPECT_TRUE(statementText.out.contains(text)) << text.toStdString() << " not in\n"
                                                      << statementText.out.toStdString();
    // 425 would appear if the special offering of 75 had been added to her total.
    EXPECT_FALSE(statementText.out.contains(QStringLiteral("$425.00"))) << "the special offering is not hers";

    auto *receipts = openEntry<ReceiptsPage>("sidebarItem_Receipts");
    ASSERT_NE(receipts, nullptr);
    QTableView *receiptRows = receipts->list()->table();
    // Two rows are enough to go on, as the search below needs only Ruth's gift of 100.
    ASSERT_TRUE(waitFor([&] { return receiptRows->model()->rowCount() >= 2; }));
    int cashGift = -1;
    // The row is found by amount, so the list may be sorted in any way. 100 is exact as a double
    // and can be compared directly.
    for (int row = 0; row < receiptRows->model()->rowCount(); ++row)
        if (const DonationWithDonor *gift = receipts->model().donationAt(row);
            gift && gift->donation.amount == 100.0)
            cashGift = row;
    ASSERT_GE(cashGift, 0);
    // The id is read before the click, while the row found above is still valid.
    const RowId giftId = receipts->model().donationAt(cashGift)->donation.id;
    clickRowAction(receiptRows, cashGift, ReceiptsPage::OpenAction);
    // The list was not cleared after the statement, so the receipt brings it to two.
    ASSERT_TRUE(waitFor([&] { return m_opened->size() == 2 && !receipts->isBusy(); }, 60000));
    const QString receipt = m_opened->last();
    EXPECT_EQ(QFileInfo(receipt).path(), documents("Receipts"));
    // Built like the deposit number: gift 1 gives RCPT-000001. The file name may contain more than
    // that.
    const QString receiptNumber = QStringLiteral("RCPT-%1").arg(giftId, 6, 10, QLatin1Char('0'));
    EXPECT_TRUE(QFileInfo(receipt).fileName().contains(receiptNumber)) << receipt.toStdString();
    const ProcessOutput receiptText = pdfToText(receipt);
    ASSERT_EQ(receiptText.exitCode, 0) << receiptText.err.toStdString();
    for (const QString &text : {receiptNumber, QStringLiteral("Ruth Okafor"), QStringLiteral("$100.00"),
                                QStringLiteral("Grace Chapel")})
        EXPECT_TRUE(receiptText.out.contains(text)) << text.toStdString() << " not in\n"
                                                    << receiptText.out.toStdString();
}

void RoadTest::backUp()
{
    auto *page = openEntry<BackupsPage>("sidebarItem_Backups");
    ASSERT_NE(page, nullptr);
    // A backup still running or a list still loading would make the counts taken next wrong.
    ASSERT_TRUE(waitFor([&] { return !page->model().isLoading() && !page->model().isBusy(); }));
    // The sign-in may already have made the day's automatic backup.
    const QStringList before = QDir(documents("Backups")).entryList(QDir::Files);
    const int listed = page->tableModel()->rowCount();
    // The table and the folder must agree before the new backup, so that one more row can be
    // matched to one more file.
    ASSERT_EQ(listed, before.size());
    // Taken before the button is pressed, so the listing describes exactly what goes into the
    // backup.
    m_backedUp = books();
    click(page, "backUpNowButton");
    ASSERT_TRUE(
        waitFor([&] { return page->tableModel()->rowCount() == listed + 1 && !page->model().isBusy(); }));
    QStringList added = QDir(documents("Backups")).entryList(QDir::Files);
    // Removing the names known before leaves the new file. This needs no knowledge of how backups
    // are named.
    for (const QString &name : before)
        added.removeOne(name);
    ASSERT_EQ(added.size(), 1);
    m_backupFile = added.first();
}

void RoadTest::restoreBackup()
{
    auto *page = openEntry<BackupsPage>("sidebarItem_Backups");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return !page->model().isLoading() && !page->model().isBusy(); }));
    const int listed = page->tableModel()->rowCount();
    int row = -1;
    // The index in the model's backups is also used as the table row, so both must be in the same
    // order.
    for (int i = 0; i < page->model().backups().size(); ++i)
        if (page->model().backups().at(i).fileName == m_backupFile)
            row = i;
    ASSERT_GE(row, 0) << m_backupFile.toStdString() << " is listed";
    clickRowAction(page->listCard()->table(), row, BackupsTableModel::RestoreAction);
    auto *question = waitForShown<RestoreBackupDialog>(page);
    ASSERT_NE(question, nullptr);
    // Of the dialog's choices this one backs up the current books first, which is why one more
    // file is expected below.
    click(question, "backupCurrentAndRestore");
    // The second dialog appears once the restore is prepared, so finding it also confirms that the
    // preparation ended.
    auto *prepared = waitForShown<RestorePreparedDialog>(page);
    ASSERT_NE(prepared, nullptr);
    click(prepared, "restorePreparedOk");
    // A safety copy of the books as they are now, and the restore staged for the next start.
    ASSERT_TRUE(
        waitFor([&] { return page->tableModel()->rowCount() == listed + 1 && !page->model().isBusy(); }));
    // The staged file is the hand-over to the next start. The open database is not replaced while
    // the program runs.
    EXPECT_TRUE(
        QFile::exists(m_dirs.internalDir() + QStringLiteral("/quillmoor_finance_pending_restore.sqlite")));
}

TEST_F(RoadTest, OneDonationFromSetupThroughADepositToARestoredBackup)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(setUpTheChurch());
    ASSERT_NO_FATAL_FAILURE(signIn());

    auto *dashboard = qobject_cast<DashboardPage *>(shell()->entryPage());
    ASSERT_NE(dashboard, nullptr) << "signing in opens the dashboard";
    // The figures must have been delivered at least once, so that $0.00 is a result and not just
    // what a card shows before loading.
    ASSERT_TRUE(waitFor([&] { return dashboard->figuresQuery()->deliveryCount() > 0; }));
    EXPECT_EQ(card(dashboard, "lifetimeGivingCard"), QStringLiteral("$0.00"));
    EXPECT_EQ(card(dashboard, "yearExpensesCard"), QStringLiteral("$0.00"));

    ASSERT_NO_FATAL_FAILURE(addDonor());
    ASSERT_NO_FATAL_FAILURE(addDonation(QStringLiteral("42"), QStringLiteral("100"),
                                        QStringLiteral("General"), QStringLiteral("Tithe"),
                                        QStringLiteral("Cash")));
    ASSERT_NO_FATAL_FAILURE(addDonation(QStringLiteral("42"), QStringLiteral("250"),
                                        QStringLiteral("Building Fund"), QStringLiteral("Offering"),
                                        QStringLiteral("Check"), QStringLiteral("1047")));
    ASSERT_NO_FATAL_FAILURE(addSpecialOffering());
    ASSERT_NO_FATAL_FAILURE(addCashExpense());

    // As stored: dated today, undeposited; the offering on the reserved donor and never tax-deductible.
    EXPECT_EQ(rows("SELECT d.amount, d.fund, c.name, d.method, d.reference_number, d.deposited, "
                   "d.is_special_donation, d.special_donation_name, d.tax_deductible, "
                   "d.donation_date = ? , o.last_name = 'Okafor' "
                   "FROM donations d JOIN categories c ON c.id = d.category_id "
                   "JOIN donors o ON o.id = d.donor_id ORDER BY d.id",
                   {Clock::now().toSecsSinceEpoch()}),
              (QStringList{"100|General|Tithe|Cash|NULL|0|0|NULL|1|1|1",
                           "250|Building Fund|Offering|Check|1047|0|0|NULL|1|1|1",
                           "75|Missions Fund|Special Offering|Cash|NULL|0|1|Youth Camp|0|1|0"}));
    // The NULL at the end shows that the expense is not tied to a deposit yet. createDeposit
    // checks the same column again.
    EXPECT_EQ(rows("SELECT e.amount, f.name, e.category, e.payee, e.payment_method, e.bank_deposit_id FROM "
                   "expenses e "
                   "JOIN funds f ON f.id = e.fund_id"),
              QStringList{"20|General|Maintenance|Hardware Corner|Cash|NULL"});

    // The funds page follows: each gift in its fund, the expense out of General.
    auto *funds = openEntry<QWidget>("sidebarItem_Funds");
    ASSERT_NE(funds, nullptr);
    auto *fundRows = child<QTableView>(funds, "fundsTable");
    // General holds 100 - 20 = 80, while the fund nobody gave to is still listed with zeros.
    const QStringList balances{"Building Fund|Income: $250.00, Expenses: $0.00, Balance: $250.00",
                               "General|Income: $100.00, Expenses: $20.00, Balance: $80.00",
                               "Missions Fund|Income: $75.00, Expenses: $0.00, Balance: $75.00",
                               "Youth Fund|Income: $0.00, Expenses: $0.00, Balance: $0.00"};
    // The page is fed by a query, so the comparison is repeated until the balances arrive. On
    // failure the last state is printed.
    EXPECT_TRUE(waitFor([&] { return columnTexts(fundRows, 0, 1) == balances; }))
        << columnTexts(fundRows, 0, 1).join(',').toStdString();

    ASSERT_NO_FATAL_FAILURE(createDeposit());
    ASSERT_NO_FATAL_FAILURE(writeDepositDocuments());
    ASSERT_NO_FATAL_FAILURE(writeStatementAndReceipt());

    dashboard = openEntry<DashboardPage>("sidebarItem_Dashboard");
    ASSERT_NE(dashboard, nullptr);
    // 100 + 250 + 75 = 425. Giving is counted without subtracting the expense, which has its own
    // card.
    ASSERT_TRUE(waitFor([&] { return card(dashboard, "lifetimeGivingCard") == QLatin1String("$425.00"); }))
        << card(dashboard, "lifetimeGivingCard").toStdString();
    EXPECT_EQ(card(dashboard, "yearGivingCard"), QStringLiteral("$425.00"));
    EXPECT_EQ(card(dashboard, "yearExpensesCard"), QStringLiteral("$20.00"));
    EXPECT_EQ(child<QLabel>(dashboard, "depositCountValue")->text(), QStringLiteral("1"));

    // Every change and every document was logged, in the order it happened.
    const QStringList actions = logActions();
    // The exact list is compared, so an extra or doubled entry fails as well. It is kept because
    // the restored log must begin with the same entries.
    EXPECT_EQ(actions, (QStringList{"Setup|Initial Setup Completed", "Authentication|Login",
                                    "Donors|Create Donor", "Donations|Create Donation",
                                    "Donations|Create Donation", "Donations|Create Special Donation",
                                    "Expenses|Create Expense", "Bank Deposits|Create Deposit",
                                    "Bank Deposits|Open Deposit PDF", "Bank Deposits|Open Deposit CSV",
                                    "Bank Deposits|Open Deposit Excel", "Bank Deposits|Export QuickBooks IIF",
                                    "Statements|Open Statement PDF", "Receipts|Open Receipt PDF"}));

    ASSERT_NO_FATAL_FAILURE(backUp());
    // A gift entered after the backup, which the restore must take away again.
    ASSERT_NO_FATAL_FAILURE(addDonation(QStringLiteral("42"), QStringLiteral("5"), QStringLiteral("General"),
                                        QStringLiteral("Tithe"), QStringLiteral("Cash")));
    // Three gifts plus the late one. This proves there is something for the restore to take away.
    ASSERT_EQ(rows("SELECT count(*) FROM donations"), QStringList{"4"});
    ASSERT_NO_FATAL_FAILURE(restoreBackup());

    // Quit and start again: the staged restore is applied before anything opens the database.
    stopProgram();
    // A new window and a new database object are created over the same folder, as after a real
    // quit.
    ASSERT_NO_FATAL_FAILURE(startProgram());
    EXPECT_FALSE(
        QFile::exists(m_dirs.internalDir() + QStringLiteral("/quillmoor_finance_pending_restore.sqlite")));
    // The replaced database is kept under this name beside the restored one.
    EXPECT_TRUE(QFile::exists(m_dirs.internalDir() + QStringLiteral("/quillmoor_finance_previous.sqlite")));
    // The users were restored along with the books, so the same name and password must still work.
    ASSERT_NO_FATAL_FAILURE(signIn());
    // Compares each stored row, so the late gift of 5 must be gone and the deposit, its items and
    // the exported mark must be back.
    EXPECT_EQ(books(), m_backedUp);
    // The log as backed up, without the later gift, then the restore and this sign-in.
    EXPECT_EQ(logActions(),
              (actions + QStringList{"Backups|Prepare Restore Backup", "Authentication|Login"}));

    // Fetched anew, because the old pointer belonged to the window that stopProgram destroyed.
    dashboard = qobject_cast<DashboardPage *>(shell()->entryPage());
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(waitFor([&] { return dashboard->figuresQuery()->deliveryCount() > 0; }));
    // With the late gift still counted this would read $430.00.
    EXPECT_EQ(card(dashboard, "lifetimeGivingCard"), QStringLiteral("$425.00"));
}

} // namespace
} // namespace qf::test
