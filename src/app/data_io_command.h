#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

// The command line's data in and out, beside --backup and --restore:
//   tellivan --import-products FILE [--dry-run]
//       prints the preview's counts and refused rows, then imports the
//       accepted rows (not with --dry-run). Exit 0 when imported or
//       previewed, 2 when FILE is not a product list, 3 while a window is
//       open on the data file (the import only).
//   tellivan --export products|sales|repairs|report FILE [--from YYYY-MM-DD --to YYYY-MM-DD]
//   tellivan --export payments|closes FILE [--from YYYY-MM-DD --to YYYY-MM-DD]
//       every movement of money with its day, kind, method, amount, ticket,
//       repair and customer; each close of the drawer with its expected,
//       counted and difference.
//       exit 0, or 1 when FILE cannot be written. An existing FILE is
//       replaced only when an earlier export of the same kind wrote it.
// Files and messages are in English.
class DataIoCommand
{
public:
    explicit DataIoCommand(QCommandLineParser &parser);

    // Whether any of the import or export options is given.
    bool isRequested(const QCommandLineParser &parser) const;

    // The exit code when the arguments ask for an import or an export.
    std::optional<int> run(const QCommandLineParser &parser, QTextStream &out, QTextStream &err) const;

private:
    int importProducts(const QString &path, bool dryRun, QTextStream &out, QTextStream &err) const;
    int exportTo(const QCommandLineParser &parser, QTextStream &out, QTextStream &err) const;
    int exportMoney(const QCommandLineParser &parser, QTextStream &out, QTextStream &err) const;

    QCommandLineOption m_import;
    QCommandLineOption m_dryRun;
    QCommandLineOption m_export;
    QCommandLineOption m_from;
    QCommandLineOption m_to;
};
