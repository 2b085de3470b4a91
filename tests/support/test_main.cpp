// gtest main for every test program. QF_TEST_APP_KIND picks the Qt
// application object the layer needs: 1 core, 2 gui (fonts, PDF), 3 widgets.
#include <gtest/gtest.h>

#include <QThreadPool>

#if QF_TEST_APP_KIND >= 3
#include <QApplication>
using TestApplication = QApplication;
#elif QF_TEST_APP_KIND == 2
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Background work (password hashing, exports) may still be finishing; its
    // continuations run on the application object, which must outlive them.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
