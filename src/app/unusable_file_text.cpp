/*
 * Picks a translation key by the kind of a data error and returns its text in the requested
 * language.
 */
#include "unusable_file_text.h"

#include "translations.h"

QString dataProblemText(const DataError &error, const QString &language)
{
    // Stays in force for a kind without a case below, so an error kind added later still gets a
    // sentence.
    const char *key = "file_problem_storage";
    switch (error.kind()) {
    case DataError::Kind::Busy:
        key = "file_problem_busy";
        break;
    case DataError::Kind::ReadOnly:
        key = "file_problem_read_only";
        break;
    case DataError::Kind::NotADatabase:
        key = "file_problem_not_a_database";
        break;
    case DataError::Kind::Damaged:
        key = "file_problem_damaged";
        break;
    case DataError::Kind::UnsupportedVersion:
        key = "file_problem_version";
        break;
    case DataError::Kind::MissingTable:
        key = "file_problem_missing_table";
        break;
    default:
        break;
    }
    return getTranslation(QString::fromLatin1(key), language);
}
