#pragma once

#include <QRect>
#include <QSize>

#include <string_view>

#include "game_form.h"
#include "twips.h"

// The form's places in Qt's logical pixels.
namespace meldina::layout {

inline QSize clientSize()
{
    return {form::pixels(form::kClientWidth), form::pixels(form::kClientHeight)};
}

inline QRect place(std::string_view name)
{
    return twipsRect(form::control(name).place);
}

}  // namespace meldina::layout
