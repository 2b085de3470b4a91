/*
 * Checks the look, placement, accessibility and lifetime of toasts shown over a window. A toast is
 * created through a static function for its kind, given a page, and current() then tells which one
 * is up for that page. The fixture's scheduler replaces real waiting: a test advances the clock by
 * hand and sees at which millisecond the toast goes. Removal has two steps, as current() lets go
 * of a toast first and the object is deleted later by a posted event.
 */
#include "manual_scheduler.h"
#include "qstring_printer.h"
#include "ui/kit/app_toast.h"
#include "ui/kit/page_message_bar.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qf {
namespace {

class AppToastTest : public ::testing::Test
{
protected:
    // The page is created before show() so that it becomes visible together with the window; a
    // child added to a window already shown would stay hidden until shown itself.
    void SetUp() override
    {
        m_window.resize(1200, 800);
        m_page = new QWidget(&m_window);
        m_window.show();
    }
    // Replaced toasts are deleted later; let that happen.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared before the window, so it is built first and outlives the window and the toasts in
    // it.
    test::ManualScheduler m_time;
    QWidget m_window;
    // Owned by m_window through Qt's parent link, so nothing deletes it here.
    QWidget *m_page = nullptr;
};

TEST_F(AppToastTest, ShowsKindTitleAndMessageAtTheTopRight)
{
    AppToast *toast = AppToast::error(m_page, QStringLiteral("Login failed: wrong password"));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->parentWidget(), &m_window) << "above all pages";
    EXPECT_EQ(toast->message(), "Login failed: wrong password");
    EXPECT_EQ(AppToast::title(toast->type()), "Error");
    EXPECT_EQ(toast->width(), 360);
    // Retried because the final position need not be reached at once. The left edge is 1200 - 360
    // - 24 = 816, which leaves a margin of 24 at the right and at the top.
    QTRY_COMPARE(toast->pos(), QPoint(1200 - 360 - 24, 24));
}

TEST_F(AppToastTest, LongMessageIsShownWhole)
{
    const QString message = QStringLiteral(
        "Login failed: The file /home/treasurer/.local/share/Quillmoor Finance/quillmoor_finance.sqlite is "
        "not a Quillmoor Finance database (it holds no users table). Restore a backup or move the file "
        "away, then start the program again.");
    AppToast *toast = AppToast::error(m_page, message);
    auto *label = toast->findChild<QLabel *>(QStringLiteral("toastMessage"));
    ASSERT_NE(label, nullptr);
    const QRect shown = label->geometry();
    // heightForWidth() gives the height the wrapped text needs at the label's actual width, so a
    // smaller label would cut off lines.
    EXPECT_GE(shown.height(), label->heightForWidth(shown.width())) << "every wrapped line fits";
    EXPECT_LE(shown.bottom(), toast->height()) << "the label lies inside the toast";
}

TEST_F(AppToastTest, ToastsAndPageMessagesAreScreenReaderAlerts)
{
    AppToast *toast = AppToast::warning(m_page, QStringLiteral("Please enter username and password."));
    QAccessibleInterface *toastAccess = QAccessible::queryAccessibleInterface(toast);
    ASSERT_NE(toastAccess, nullptr);
    EXPECT_EQ(toastAccess->role(), QAccessible::AlertMessage);
    // The accessible name joins title and message with a colon, since the kind is otherwise told
    // by colour and title alone.
    EXPECT_EQ(toastAccess->text(QAccessible::Name), "Warning: Please enter username and password.");

    PageMessageBar::showMessage(m_page, QStringLiteral("Donor deleted."));
    QAccessibleInterface *barAccess = QAccessible::queryAccessibleInterface(PageMessageBar::of(m_page));
    ASSERT_NE(barAccess, nullptr);
    EXPECT_EQ(barAccess->role(), QAccessible::AlertMessage);
    EXPECT_EQ(barAccess->text(QAccessible::Name), "Donor deleted.");
}

TEST_F(AppToastTest, KindsHaveTheirTitlesAndColours)
{
    EXPECT_EQ(AppToast::title(AppToastType::Success), "Success");
    EXPECT_EQ(AppToast::title(AppToastType::Warning), "Warning");
    EXPECT_EQ(AppToast::title(AppToastType::Info), "Information");
    EXPECT_EQ(AppToast::background(AppToastType::Success), QColor(0x16, 0xA3, 0x4A));
    EXPECT_EQ(AppToast::background(AppToastType::Error), QColor(0xDC, 0x26, 0x26));
    EXPECT_EQ(AppToast::background(AppToastType::Warning), QColor(0xD9, 0x37, 0x06));
    EXPECT_EQ(AppToast::background(AppToastType::Info), QColor(0x01, 0xAD, 0x81));
}

TEST_F(AppToastTest, RemovesItselfAfterFourSeconds)
{
    QPointer<AppToast> toast = AppToast::success(m_page, QStringLiteral("Saved"));
    // 3999 + 1 milliseconds pin the limit from both sides: still there just before 4000, gone
    // exactly at it.
    m_time.advance(3999);
    EXPECT_EQ(AppToast::current(m_page), toast.data());
    m_time.advance(1);
    EXPECT_EQ(AppToast::current(m_page), nullptr);
    flushDeletes();
    EXPECT_TRUE(toast.isNull());
}

TEST_F(AppToastTest, ReplacementStaysItsOwnFullFourSeconds)
{
    // A QPointer turns null when its object is deleted, so the test can watch the deletion without
    // holding a dangling pointer.
    QPointer<AppToast> first = AppToast::info(m_page, QStringLiteral("first"));
    m_time.advance(3000);
    AppToast *second = AppToast::warning(m_page, QStringLiteral("second"));
    EXPECT_EQ(AppToast::current(m_page), second) << "the new toast replaces the old one at once";
    flushDeletes();
    EXPECT_TRUE(first.isNull());

    m_time.advance(1000); // the first toast's four seconds are up: nothing happens
    EXPECT_EQ(AppToast::current(m_page), second);
    // The second toast appeared at 3000, so after 1000 + 2999 it has stood 3999 milliseconds, and
    // the next one ends it at 7000 on the clock.
    m_time.advance(2999);
    EXPECT_EQ(AppToast::current(m_page), second);
    m_time.advance(1);
    EXPECT_EQ(AppToast::current(m_page), nullptr);
}

TEST_F(AppToastTest, ReplacedToastStillAliveDoesNotRemoveItsSuccessor)
{
    // Even if the replaced toast has not been deleted yet when its timer fires.
    AppToast::info(m_page, QStringLiteral("first"));
    m_time.advance(3000);
    // No flushDeletes() follows, so the first toast's deletion may still be pending when the clock
    // reaches its 4000.
    AppToast *second = AppToast::success(m_page, QStringLiteral("second"));
    m_time.advance(1000);
    EXPECT_EQ(AppToast::current(m_page), second);
    EXPECT_TRUE(second->isVisible());
}

} // namespace
} // namespace qf
