function W = normalized_affinity (A, normalization)
  % W = normalized_affinity (A, NORMALIZATION)
  % A.W divided by its marginals over graph-1 and graph-2 node pairs by
  % mex_normalize_affinity: NORMALIZATION 'none', 'D1', 'D2', 'D1D2', or
  % 'iterative' (10 rounds of D1 then D2).
  W = mex_normalize_affinity (A.W, A.I12, struct ('n1n2', [A.n1 A.n2], ...
                              'normalization', normalization, 'nbIter', 10));
end
