#include "load_failure.h"

#include "data_error.h"
#include "messages.h"

#include <QString>

void showLoadFailure(const std::exception &error)
{
    const auto *dataError = dynamic_cast<const DataError *>(&error);
    const QString text = dataError ? dataError->message() : QString::fromUtf8(error.what());
    Messages::instance()->show(QStringLiteral("خطأ في تحميل البيانات: ") + text, Messages::red());
}
