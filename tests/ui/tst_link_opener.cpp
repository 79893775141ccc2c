/*
 * Checks that links and documents are offered to the desktop only when it reports a program for
 * them. A fake desktop, installed for the whole run, is told which types it handles and records
 * what gets opened, so both the answer and the effect can be compared.
 */
#include "fake_desktop.h"
#include "link_opener.h"
#include "run_task.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLinkOpener : public QObject
{
    Q_OBJECT

private:
    FakeDesktop m_desktop;

private slots:
    void initTestCase() { m_desktop.install(); }
    void cleanupTestCase() { m_desktop.uninstall(); }
    // The fake desktop is shared by all tests, so links recorded by one row must not reach the
    // next.
    void init() { m_desktop.opened.clear(); }

    void linkOpensOnlyWhenTheSystemHasAHandler_data()
    {
        QTest::addColumn<QStringList>("handledSchemes");
        QTest::addColumn<QUrl>("link");
        QTest::addColumn<bool>("opened");

        const QUrl email(u"mailto:support@example.invalid"_s);
        const QUrl chat(u"https://chat.example.invalid/0000000001"_s);
        const QUrl call(u"tel:+0000000001"_s);
        QTest::newRow("e-mail with an e-mail program") << QStringList{u"mailto"_s} << email << true;
        // Other handlers exist here, so the refusal shows that the link's own scheme is what
        // counts.
        QTest::newRow("e-mail without an e-mail program") << QStringList{u"https"_s, u"tel"_s} << email << false;
        QTest::newRow("chat with a browser") << QStringList{u"https"_s} << chat << true;
        QTest::newRow("chat without a browser") << QStringList{u"mailto"_s} << chat << false;
        QTest::newRow("call with a telephone application") << QStringList{u"tel"_s} << call << true;
        QTest::newRow("call without one") << QStringList{} << call << false;
    }

    void linkOpensOnlyWhenTheSystemHasAHandler()
    {
        QFETCH(QStringList, handledSchemes);
        QFETCH(QUrl, link);
        QFETCH(bool, opened);
        m_desktop.handles(handledSchemes);

        QCOMPARE(TestTasks::run(LinkOpener::openIfPossible(link)), opened);
        QCOMPARE(m_desktop.opened, opened ? QList<QUrl>{link} : QList<QUrl>{});
    }

    void noLinkOpensWithoutTheQueryTool()
    {
        // Every scheme is handled, so the refusal can only come from the hidden tool.
        m_desktop.handles({u"mailto"_s, u"tel"_s, u"https"_s});
        FakeDesktop::hideQueryTool();
        const bool result = TestTasks::run(LinkOpener::openIfPossible(QUrl(u"mailto:a@example.invalid"_s)));
        // Restored before the checks, since a failing QVERIFY returns at once and would leave the
        // path changed for later tests.
        m_desktop.restorePath();
        QVERIFY(!result);
        QVERIFY(m_desktop.opened.isEmpty());
    }

    // A receipt is offered for opening only when the system names a viewer
    // for its type.
    void documentOpensOnlyWithAViewerForItsType()
    {
        m_desktop.handles({u"https"_s});
        QVERIFY(!TestTasks::run(LinkOpener::canOpenDocument(u"application/pdf"_s, u"pdf"_s)));
        m_desktop.handles({u"application/pdf"_s});
        QVERIFY(TestTasks::run(LinkOpener::canOpenDocument(u"application/pdf"_s, u"pdf"_s)));
    }
};

QTEST_MAIN(TestLinkOpener)
#include "tst_link_opener.moc"
