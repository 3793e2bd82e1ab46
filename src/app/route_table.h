#pragma once

namespace nimbrel {

class MessageLocalRouter;
class MessageRouter;

/// The game's two route tables: which handler takes which records, in the order they are offered.
/// Every session builds its routers from them.
namespace RouteTable {

/// The server-record handlers, in dispatch order.
void AddServerRoutes(MessageRouter& router);
/// The local handlers, which see what the client sends before it leaves.
void AddLocalRoutes(MessageLocalRouter& router);
/// Makes every router built from now on take these tables.
void Install();

}  // namespace RouteTable
}  // namespace nimbrel
