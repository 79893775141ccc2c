#pragma once

#include "data_error.h"
#include "text_forms.h"

#include <QString>
#include <exception>

// The text a screen shows for a failure caught at the end of one of its flows.
inline QString flowErrorText(const std::exception &error)
{
    if (const auto *data = dynamic_cast<const DataError *>(&error))
        return data->message();
    if (const auto *parse = dynamic_cast<const ParseError *>(&error))
        return parse->description();
    return QString::fromUtf8(error.what());
}
