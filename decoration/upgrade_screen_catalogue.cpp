// The decoration screen's catalogue builder: every piece of the six locations made by kind in creation order, put
// into its Creation_State and added to the screen at its z, with the location's scenery sprites among them.
#include <string>

#include "game/globals.h"
#include "decoration/decor_catalogue.h"
#include "decoration/piece_states.h"
#include "decoration/upgrade_screen.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_sprite.h"

using namespace eng;

namespace {

// A new node of the piece's kind, from its file. A missing file is the engine's placeholder or default emitter.
Node* makePiece(const Decor_Piece& piece) {
  const std::string file(piece.key.file);
  switch (piece.kind) {
    case Piece_Kind::Sprite: return Sprite::create(file);
    case Piece_Kind::Progress: return ProgressSprite::create(Sprite::create(file));
    case Piece_Kind::Emitter: return ParticleSystem::create(file);
  }
  return nullptr;
}

}  // namespace

void Upgrade_Screen::Build_Catalogue() {
  for (int location = 1; location <= kDecorLocations; ++location) {
    const std::span<const Decor_Piece> pieces = cataloguePieces(location);
    // The scenery belongs to the shown location only, drawn between the pieces it stands in front of.
    const std::span<const Decor_Scenery> scenery =
        location == LEVELNO ? catalogueScenery(location) : std::span<const Decor_Scenery>();
    auto addScenery = [&](size_t before) {
      for (const Decor_Scenery& s : scenery) {
        if (static_cast<size_t>(s.before_piece) != before) continue;
        Sprite* sprite = Sprite::create(std::string(s.file));
        sprite->setPosition(s.position);
        addChild(sprite, s.z);
        Scenery_Sprites.push_back(sprite);
      }
    };
    std::vector<Node*>& nodes = Decor.Piece_Nodes[static_cast<size_t>(location - 1)];
    nodes.assign(pieces.size(), nullptr);
    for (size_t i = 0; i < pieces.size(); ++i) {
      addScenery(i);
      const Decor_Piece& piece = pieces[i];
      Node* node = makePiece(piece);
      if (!node) continue;
      applyCreationState(piece, *node);
      addChild(node, piece.state.z);
      // Set after adding, so that the piece moves behind none of its equals but after them.
      if (piece.state.z_after != kZUnchanged) node->setLocalZOrder(piece.state.z_after);
      nodes[i] = node;
    }
    addScenery(pieces.size());
  }
}

Node* Upgrade_Screen::pieceNode(const Piece_Key& key) const {
  if (key.location < 1 || key.location > kDecorLocations) return nullptr;
  const std::span<const Decor_Piece> pieces = cataloguePieces(key.location);
  const std::vector<Node*>& nodes = Decor.Piece_Nodes[static_cast<size_t>(key.location - 1)];
  for (size_t i = 0; i < pieces.size() && i < nodes.size(); ++i)
    if (pieces[i].key == key) return nodes[i];
  return nullptr;
}
