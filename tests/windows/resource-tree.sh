# shellcheck shell=bash
# resource_tree: reads `objdump -p` of a Windows program on stdin and prints
# its resource tree as "TYPE NAME SIZE" lines, such as "0x000018 0x000001
# 0x0007dd". The entries' depth shows in their indentation (type, name,
# language), the leaf gives the size.
resource_tree() {
  awk '
    /^The .rsrc Resource Directory section/ { on = 1; next }
    !on { next }
    /^[0-9a-f]+   Entry: ID:/ { type = $4; sub(",", "", type) }
    /^[0-9a-f]+     Entry: / {
      if ($3 == "name:") { name = $0; sub(/.*\]: /, "", name); sub(/, Value:.*/, "", name) }
      else { name = $4; sub(",", "", name) }
    }
    /^[0-9a-f]+        Leaf: / { size = $6; sub(",", "", size); print type, name, size }
  '
}
