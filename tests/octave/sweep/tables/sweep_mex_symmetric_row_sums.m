function t = sweep_mex_symmetric_row_sums ()
  % s = mex_symmetric_row_sums (A): sparse A read as its lower triangle; full A through sum (A, 2)
  L = sparse ([4 0 0; 1 3 0; 0 2 5]);
  t.inputs = {'A'};
  t.forms = {{L}
             {full(L)}};
  t.outputs = 1;
  t.extra = {
    'A 3 x 2',                       {L(:,1:2)}
    'A 3 x 4',                       {[L sparse([1; 1; 1])]}
    'A 2^48 x 2',                    {sparse([1 2^48], [1 2], [1 2], 2^48, 2)}
    'A upper triangle',              {L.'}
    'A both triangles',              {L + L.'}
    'A below-diagonal entries only', {sparse([2 3], [1 1], [7 8], 3, 3)}
    'A complex',                     {L + 1i * L}
    'A sparse logical',              {L != 0}
    'A NaN and Inf',                 {sparse([NaN 0; Inf -Inf])}
    'A 0 x 0',                       {sparse(0, 0)}
    'A full 3-D',                    {reshape(1:12, 2, 3, 2)}
    'A full int8',                   {int8([1 2; 3 4])}
    'A full char',                   {'abc'}
    'A cell',                        {{1, 2}}
    'A struct',                      {struct('a', 1)}
    'A function handle',             {@sin}
  };
end
