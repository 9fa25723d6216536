# The solver's sums must round exactly as written: no fused multiply-add.
target_compile_options(solving_core PRIVATE -ffp-contract=off)
