function t = sweep_mex_symmetric_lower_product ()
  % y = mex_symmetric_lower_product (x, L)
  L = sparse ([4 0 0; 1 3 0; 0 2 5]);
  t.inputs = {'x', 'L'};
  t.forms = {{[1; 2; 3], L}};
  t.outputs = 1;
  t.extra = {
    'x shorter than L',        {[1; 2], L}
    'L with more rows',        {[1; 2; 3], sparse(4, 3)}
    'L 2^31 x 1',              {1, sparse(2^31, 1)}
    'L 2^48 x 2, x 2 values',  {[1; 2], sparse(2^48, 2)}
    'L upper triangle',        {[1; 2; 3], L.'}
    'L both triangles',        {[1; 2; 3], L + L.'}
    'L NaN and Inf values',    {[1; 2; 3], sparse([NaN 0 0; Inf 1 0; 0 -Inf 2])}
    'x NaN, L empty 0x0',      {NaN, sparse(0, 0)}
  };
end
