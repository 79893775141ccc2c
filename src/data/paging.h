#pragma once

// Lists of products and repairs are read and shown this many rows at a time.
namespace Paging
{
inline constexpr int pageSize = 50;
}
