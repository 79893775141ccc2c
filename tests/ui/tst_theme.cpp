/*
 * Steps the animation owned by the shared Theme instance to chosen times and compares the colours
 * it then shows with those computed from ColorScheme. Both roles() overloads give a hash keyed by
 * role name, so whole palettes compare in one go. The cases share that one Theme, so init()
 * returns it to the finished light scheme before each of them.
 */
#include "scheme_roles.h"
#include "theme.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

// The theme switch: every role goes from the old scheme to the new one in a
// straight line over 200 ms. The animation is stepped by hand, never waited on.
class TestTheme : public QObject
{
    Q_OBJECT

private:
    Theme *m_theme = Theme::instance();
    // Looked up by type among the theme's children; null when there is none, which init() checks
    // before anything uses it.
    QVariantAnimation *animation() const { return m_theme->findChild<QVariantAnimation *>(); }

    static QHash<QString, QColor> roles(const Theme &t)
    {
        QHash<QString, QColor> r;
// The role name serves as both the hash key and the getter called, so the keys must match those of
// schemeRoles() for the palettes to compare equal.
#define TELLIVAN_ROLE_ENTRY(name) r.insert(QStringLiteral(#name), t.name());
        TELLIVAN_COLOR_ROLES(TELLIVAN_ROLE_ENTRY)
#undef TELLIVAN_ROLE_ENTRY
        return r;
    }

    static QHash<QString, QColor> roles(const ColorScheme &s)
    {
        return schemeRoles(s);
    }

    // `t` runs from 0 (all `a`) to 1 (all `b`): a red of 0.2 going to 0.6 is 0.3 at t = 0.25.
    static QColor mix(const QColor &a, const QColor &b, double t)
    {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t);
    }

    // One step of 255 per channel is allowed, as blending and rounding may differ by that much.
    static bool near(const QColor &a, const QColor &b)
    {
        return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 && qAbs(a.blue() - b.blue()) <= 1;
    }

    void finishTransition()
    {
        animation()->setCurrentTime(animation()->duration());
    }

private slots:
    void init()
    {
        QVERIFY(animation());
        m_theme->setDark(false);
        finishTransition();
    }

    void switchBlendsEveryRoleLinearlyOver200ms()
    {
        const auto light = roles(ColorScheme::fromSeed(seedColor, false));
        const auto dark = roles(ColorScheme::fromSeed(seedColor, true));
        QCOMPARE(roles(*m_theme), light);

        QSignalSpy changed(m_theme, &Theme::changed);
        m_theme->setDark(true);
        QVERIFY(m_theme->dark());
        QCOMPARE(roles(*m_theme), light); // nothing jumps at the start

        for (const int ms : {50, 100, 150}) {
            const int before = changed.count();
            animation()->setCurrentTime(ms);
            QVERIFY(changed.count() > before);
            const auto shown = roles(*m_theme);
            for (auto it = light.begin(); it != light.end(); ++it) {
                // The divisor is a double: 50 ms gives 0.25, where integer division would give 0.
                const QColor expected = mix(it.value(), dark.value(it.key()), ms / 200.0);
                QVERIFY2(near(shown.value(it.key()), expected),
                         qPrintable(QStringLiteral("%1 at %2 ms: %3, expected %4")
                                        .arg(it.key())
                                        .arg(ms)
                                        .arg(shown.value(it.key()).name(), expected.name())));
            }
        }

        animation()->setCurrentTime(200);
        QCOMPARE(roles(*m_theme), dark);
        QCOMPARE(animation()->state(), QAbstractAnimation::Stopped);
    }

    void switchBackMidwayStartsFromTheShownColours()
    {
        m_theme->setDark(true);
        animation()->setCurrentTime(100);
        const auto halfway = roles(*m_theme);

        m_theme->setDark(false);
        QCOMPARE(roles(*m_theme), halfway);
        animation()->setCurrentTime(100);
        // Half of the way back from a half-dark colour, so a quarter of the dark one is left.
        const QColor expected = mix(halfway.value("surface"), ColorScheme::fromSeed(seedColor, false).surface, 0.5);
        QVERIFY(near(m_theme->surface(), expected));
        finishTransition();
        QCOMPARE(roles(*m_theme), roles(ColorScheme::fromSeed(seedColor, false)));
    }

    void settingTheSameValueStartsNoTransition()
    {
        // Created after init() has run, so the signals of its reset are not counted.
        QSignalSpy changed(m_theme, &Theme::changed);
        m_theme->setDark(false);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(animation()->state(), QAbstractAnimation::Stopped);
    }
};

QTEST_GUILESS_MAIN(TestTheme)
#include "tst_theme.moc"
