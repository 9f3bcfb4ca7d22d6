#include "form/domain/refusal.h"

#include "platform/ui/msgbox.h"

SaveRefused::SaveRefused(std::string message, std::string box_title, int box_style)
    : rt::Error(rt::ErrTransactionAborted, std::move(message), "tavrin"),
      title(std::move(box_title)),
      style(box_style) {}

SaveRefused missing_row(std::string what) {
    return SaveRefused(std::move(what), "Message", ui::OkOnly + ui::Exclamation);
}

std::string no_stock_row(const std::string& code) { return "Item " + code + " has no stock row"; }

std::string unreadable_stock(const std::string& code) {
    return "The stock figure of item " + code + " cannot be read";
}
