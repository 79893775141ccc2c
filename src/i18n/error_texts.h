#pragma once

#include "data_error.h"

#include <QString>
#include <exception>

// The owner's sentences for failures, beside the translation table: the data
// layer says what went wrong as a DataError::Kind and this turns it into words
// in "ar", "fr" or "en" (a locale name counts by its language part; another
// language gets Arabic).

// The sentence for one kind, without technical detail.
QString errorText(DataError::Kind kind, const QString &languageCode);

// The sentence for a failure caught at the end of a flow: a data error's kind
// (followed by its technical detail where the kind alone does not help
// support), a typed number that does not read, or the failure's own text.
QString errorText(const std::exception &error, const QString &languageCode);

// A typed number that does not read, naming the field (a translation key) and
// what was typed.
QString unreadableNumberText(const QString &fieldKey, const QString &typed, const QString &languageCode);

// The fixed openings of the failure messages, the same in every language.
// `prefix` then `text` in its own direction (a first-strong isolate), so that
// a French or English reason keeps its word order after an Arabic prefix.
QString prefixed(const QString &prefix, const QString &text);
QString loadFailurePrefix();   // a list or report load
QString saleFailurePrefix();   // a sale
QString returnFailurePrefix(); // the return of a sold unit
