/* A plugin for qemu-user that counts the instructions a program executes, exactly, by the
 * address of the translation block that holds them: an inline add on every instruction, which
 * costs no call. At exit it writes one line a block, its address and the instructions executed
 * in it, in decimal, to the file its out= argument names; bench/instructions.sh sums them by
 * symbol.
 *
 * Debian's qemu-user exports the plugin interface from its binaries but ships no header, so
 * the few declarations used are written here, as interface version 1 gives them. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void *userdata);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void *userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
uint64_t qemu_plugin_tb_vaddr(const struct qemu_plugin_tb *tb);
struct qemu_plugin_insn *qemu_plugin_tb_get_insn(const struct qemu_plugin_tb *tb, size_t idx);
void qemu_plugin_register_vcpu_insn_exec_inline(struct qemu_plugin_insn *insn, enum qemu_plugin_op op, void *ptr,
                                                uint64_t imm);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

/* One record a translation; a block translated again gets another, summed at exit. */
struct block {
    uint64_t address;
    uint64_t executed;
    struct block *next;
};

static struct block *blocks;
static char *out_path;

static void on_translation(qemu_plugin_id_t id, struct qemu_plugin_tb *tb)
{
    (void)id;
    struct block *b = calloc(1, sizeof *b);
    if (b == NULL)
        abort();
    b->address = qemu_plugin_tb_vaddr(tb);
    b->next = blocks;
    blocks = b;
    const size_t n = qemu_plugin_tb_n_insns(tb);
    for (size_t k = 0; k < n; ++k)
        qemu_plugin_register_vcpu_insn_exec_inline(qemu_plugin_tb_get_insn(tb, k), QEMU_PLUGIN_INLINE_ADD_U64,
                                                   &b->executed, 1);
}

static void on_program_exit(qemu_plugin_id_t id, void *userdata)
{
    (void)id;
    (void)userdata;
    FILE *out = fopen(out_path, "w");
    if (out == NULL) {
        perror(out_path);
        return;
    }
    for (const struct block *b = blocks; b != NULL; b = b->next) {
        if (b->executed != 0)
            fprintf(out, "%llu %llu\n", (unsigned long long)b->address, (unsigned long long)b->executed);
    }
    if (fclose(out) != 0)
        perror(out_path);
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const void *info, int argc,
                                                              char **argv)
{
    (void)info;
    for (int k = 0; k < argc; ++k) {
        if (strncmp(argv[k], "out=", 4) == 0)
            out_path = argv[k] + 4;
    }
    if (out_path == NULL) {
        fprintf(stderr, "count_plugin: out=FILE is needed\n");
        return -1;
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, on_translation);
    qemu_plugin_register_atexit_cb(id, on_program_exit, NULL);
    return 0;
}
